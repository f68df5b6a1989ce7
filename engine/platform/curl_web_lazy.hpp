#pragma once
// The libcurl backend with the library to open named (tests: a missing one).
// The library is opened on the first request; until then nothing of libcurl
// is loaded. A library that cannot be opened is logged once and every
// request fails (file:// URLs are still read).
#include <memory>
#include <string>

#include "engine/platform/web.hpp"

namespace eng {

std::unique_ptr<Web> makeCurlWebFrom(std::string library, long reachTimeoutSeconds = 5);

}  // namespace eng
