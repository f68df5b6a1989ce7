// The worn-items list and its file: "itemName###category\n" per layer.
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/core/strings.hpp"
#include "game/catalog/parser.hpp"

void Parser::LoadListItem(std::string_view result) {
    for (auto& entry : readListItem(result)) listItemDressed.push_back(std::move(entry));
}

std::vector<struct_ItemDressed> Parser::readListItem(std::string_view result) {
    std::vector<struct_ItemDressed> entries;
    int lineNumber = 0;
    for (const auto& piece : eng::split(result, "\n")) {
        ++lineNumber;
        // Blank lines (a lone "\r" of a Windows line end included) are dropped.
        if (eng::trim(piece).empty()) continue;
        const auto parts = eng::split(piece, "###");
        if (parts.size() < 2) {
            eng::Log::warning("DressedItem.txt: line " + std::to_string(lineNumber) + " has no \"###\"; skipped");
            continue;
        }
        auto category = eng::parseInt(parts[1]);
        if (!category) {
            eng::Log::warning("DressedItem.txt: line " + std::to_string(lineNumber) +
                              ": category \"" + std::string(eng::trim(parts[1])) + "\" is not a number; skipped");
            continue;
        }
        entries.push_back({parts[0], *category});
    }
    return entries;
}

void Parser::AddListItem(const std::string& name, int cat, int index) {
    if (index < 0 || index >= static_cast<int>(listItemDressed.size())) {
        eng::Log::error("Parser.AddListItem: layer " + std::to_string(index) + " is outside the worn-items list (" +
                        std::to_string(listItemDressed.size()) + " layers); nothing recorded");
        return;
    }
    listItemDressed[index] = {name, cat};
    SaveListItem();
}

std::string Parser::wornItemsText() {
    std::string text;
    for (const auto& entry : listItemDressed) {
        text += entry.itemName;
        text += "###";
        text += std::to_string(entry.category);
        text += '\n';
    }
    return text;
}

bool Parser::SaveListItem() {
    const auto path = saveDir_ / kWornItemsFile;
    std::string error;
    if (!eng::writeFileAtomic(path, wornItemsText(), &error)) {
        eng::Log::error("DressedItem.txt not written (" + error + "); the previous file stays");
        return false;
    }
    return true;
}
