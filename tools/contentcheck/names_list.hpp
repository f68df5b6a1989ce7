#pragma once
// The list of names the game looks up (content/names/required.txt): one
// entry a line, "kind: argument | argument …", "#" starts a comment. Each
// entry is checked against the scene and the content folder; see the list
// file's head for the kinds.
#include <string>
#include <vector>

#include "tools/contentcheck/scene_tree.hpp"

namespace cc {

struct NameEntry {
    int line = 0;
    std::string kind;
    std::vector<std::string> args;
};

// Parses the list; a line it cannot read is reported and skipped.
std::vector<NameEntry> parseNamesList(const std::string& text, Report& report);

// Checks every entry; what is missing goes to `report`.
void checkNames(const std::vector<NameEntry>& entries, const SceneTree& scene, const ContentFiles& files,
                Report& report);

}  // namespace cc
