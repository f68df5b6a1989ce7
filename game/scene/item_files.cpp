/*
 * Maps catalog items to the content files they need and waits for those files. The name helpers
 * only build strings or look into Parser's loaded categories. The two sequences poll a content
 * request until it is done: FetchFiles makes its own request and reports failures, while
 * WhenFetched takes an existing one and just calls back.
 */
#include "game/scene/item_files.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/core/strings.hpp"
#include "engine/resources/resources.hpp"
#include "engine/world/world.hpp"
#include "game/scene/main_class.hpp"

ItemPtr itemNamed(const std::string& name, int category) {
    // "item_4" splits into "item" and "4", giving index 4; the part before the underscore is not
    // checked.
    const auto pieces = eng::split(name, "_");
    const auto n = pieces.size() >= 2 ? eng::parseInt(pieces[1]) : std::nullopt;
    if (!n || category < 0 || category >= static_cast<int>(Parser::listCategories.size())) return nullptr;
    const auto& items = Parser::listCategories[category].listItems;
    return *n >= 0 && *n < static_cast<int>(items.size()) ? items[*n] : nullptr;
}

std::vector<std::string> garmentFiles(const struct_Item& item) {
    const int L = item.layerIndex;
    if (L == MainClass::kMakeUpLayer || L == MainClass::kEyesLayer || L == MainClass::kSkinLayer) return {};
    return {"FBX/" + item.model, "GenTextures/" + item.texture};
}

std::vector<std::string> eachOnce(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string thumbnailFile(const std::string& thumbnail) {
    // Cuts the last four characters whatever they are; a name of four or fewer leaves only the
    // folder.
    return "ThumbMaterial/" + (thumbnail.size() > 4 ? thumbnail.substr(0, thumbnail.size() - 4) : std::string());
}

// `out` is written after the wait, so it must outlive the sequence; names are appended to what it
// already holds.
eng::Sequence FetchFiles(eng::World* world, std::vector<std::string> names, std::string skipped, FetchedFiles* out) {
    const auto request = world->resources().fetch(names);
    auto done = [request] { return request->done(); };
    co_await eng::until(done);
    for (const auto& failure : request->failures()) {
        eng::Log::error(failure.name + ": cannot be fetched (" + failure.why + "); " + skipped);
        out->failed.push_back(failure.name);
    }
}

eng::Sequence WhenFetched(std::shared_ptr<const eng::ContentRequest> request, std::function<void()> then) {
    auto done = [request] { return request->done(); };
    co_await eng::until(done);
    // Runs after failures as well; a callback that cares must ask the request itself.
    then();
}
