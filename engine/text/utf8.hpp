#pragma once
// UTF-8 to code points and back. Malformed bytes (a stray or missing
// continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF) decode as one U+FFFD per byte skipped; code points that UTF-8
// cannot hold encode as U+FFFD.
#include <string>
#include <string_view>

namespace eng::utf8 {

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

}  // namespace eng::utf8
