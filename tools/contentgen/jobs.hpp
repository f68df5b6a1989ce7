#pragma once
// Runs independent generation jobs on all cores. Each job writes its own
// files, so the output does not depend on the order they finish in.
#include <functional>
#include <string>
#include <vector>

namespace cg {

using Job = std::function<bool(std::string& error)>;

// Runs every job; false with the first failure's message (in job order).
bool runJobs(const std::vector<Job>& jobs, std::string& error);

}  // namespace cg
