#pragma once
// The folders `atelier` uses when the command line names none.
#include <string>

namespace atelier {

// The built content folder once the content build has filled it (anything
// there besides CMake's own files), else the source content/.
std::string defaultContentDir();
// The per-user data folder: $XDG_DATA_HOME/atelier, else ~/.local/share/atelier.
std::string defaultSaveDir();

}  // namespace atelier
