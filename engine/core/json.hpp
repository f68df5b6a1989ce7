#pragma once
// JSON values for data files and the state dump.
#include <nlohmann/json.hpp>

namespace eng {
using Json = nlohmann::ordered_json;
}
