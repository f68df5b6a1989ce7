#pragma once
// Word wrapping of the caption: a line break goes before every word that
// would make its line's measured half-width exceed the bound.
#include <functional>
#include <string>

namespace WordWrap {

// `halfWidthOf(line)` measures a candidate line (the caption's text object
// does it on screen). The text is split at every blank, so two blanks in a
// row give an empty word; every word, the last included, is followed by one
// blank. The word that overflows starts the new line and is not measured
// again, so a word wider than the bound stays whole on its own line, and a
// first word that overflows makes the result start with a line break.
std::string wrap(const std::string& text, float bound, const std::function<float(const std::string&)>& halfWidthOf);

}  // namespace WordWrap
