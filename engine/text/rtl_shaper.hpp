#pragma once
// Right-to-left shaping for Arabic interface texts: FriBidi joins the letters
// into their presentation forms (initial, medial, final, isolated, lam-alef
// ligatures) and reorders each line into visual order, so a left-to-right
// glyph-by-glyph renderer draws it correctly. Diacritics (harakat) are
// dropped; digits stay Western and read left to right; left-to-right runs
// (Latin words, addresses) keep their order inside the line.
#include <string>
#include <string_view>

namespace eng {

// Shapes every line of `utf8` separately; text with no right-to-left letters
// comes back unchanged.
std::string shapeRightToLeft(std::string_view utf8);
// True when `utf8` holds a right-to-left letter (Hebrew, Arabic, or Arabic
// presentation forms as the shaper writes them).
bool hasRightToLeft(std::string_view utf8);

}  // namespace eng
