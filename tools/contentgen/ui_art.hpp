#pragma once
// Interface pictures: category and button icons, language flags, panels,
// tiles, the coin, the "new" badge and the studio backgrounds.
#include <string>

#include "tools/contentgen/image.hpp"

namespace cg {

// An icon by name (see content/params/ui.json); unknown names give a dot.
// "takeoff_<x>" is icon_<x> on the round backing of the category buttons.
Image drawIcon(const std::string& name, int size);
// The flag of a language code such as "_en".
Image drawFlag(const std::string& code, int w, int h);
// A panel, tile or button picture by name.
Image drawPanel(const std::string& name, int w, int h);
// Studio backgrounds "Studio01" to "Studio03".
Image drawBackground(const std::string& name, int w, int h);

}  // namespace cg
