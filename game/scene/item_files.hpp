#pragma once
// The content files of catalog items, and waiting until they are here.
// Some builds keep garment models, their textures and the thumbnails on a
// server until asked (the engine's content fetcher); wherever every file is
// local the wait goes on at once, in the same frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/content_fetch.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/catalog/parser.hpp"

namespace eng {
class World;
}

// The catalog item an outfit entry names ("item_4" in category 2), or nullptr.
ItemPtr itemNamed(const std::string& name, int category);
// A garment's model and texture, as the put-on loads them (none for make-up,
// eyes and skin, which change the model's own materials).
std::vector<std::string> garmentFiles(const struct_Item& item);
// `names` sorted, each once.
std::vector<std::string> eachOnce(std::vector<std::string> names);
// The thumbnail an item's tile shows ("x.png" -> "ThumbMaterial/x").
std::string thumbnailFile(const std::string& thumbnail);

// What a wait left: the names that could not be fetched.
struct FetchedFiles {
    std::vector<std::string> failed;
};

// Waits until the files of `names` are local or have failed. Each name not
// fetched is logged once, "<name>: cannot be fetched (<why>); <skipped>",
// and listed in out->failed.
eng::Sequence FetchFiles(eng::World* world, std::vector<std::string> names, std::string skipped, FetchedFiles* out);

// Calls `then` once `request` is done: for a view that shows what it has
// and fills in the rest when it comes.
eng::Sequence WhenFetched(std::shared_ptr<const eng::ContentRequest> request, std::function<void()> then);
