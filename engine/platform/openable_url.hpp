#pragma once
// Which addresses the game hands to the system or the browser to open.
#include <string>

namespace eng {

// Web and mail addresses only (http, https, mailto, any case) with no
// control characters: nothing that could run a program or open a local file.
bool isOpenableUrl(const std::string& url);

}  // namespace eng
