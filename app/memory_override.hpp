#pragma once
// A System that reports a given memory size (--memory-mb) and passes every
// other request to the real one.
#include <memory>
#include <optional>

#include "engine/platform/system.hpp"

namespace atelier {

// `system` itself when memoryMb is empty.
std::unique_ptr<eng::System> withMemory(std::unique_ptr<eng::System> system, std::optional<int> memoryMb);

}  // namespace atelier
