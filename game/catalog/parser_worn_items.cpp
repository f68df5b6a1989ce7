// The worn-items list and its file: "itemName###category\n" per layer.
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/core/strings.hpp"
#include "game/catalog/parser.hpp"

// Appends and does not clear: loading into a list that already holds layers puts the new entries
// behind them, at higher layer numbers.
void Parser::LoadListItem(std::string_view result) {
    for (auto& entry : readListItem(result)) listItemDressed.push_back(std::move(entry));
}

// An entry's index becomes its model layer. For example "item_3###2", a blank line, then "broken"
// give two entries: {"item_3", 2} at layer 0 and {"null", 0} at layer 1. Fields after a second
// "###" are ignored.
std::vector<struct_ItemDressed> Parser::readListItem(std::string_view result) {
    std::vector<struct_ItemDressed> entries;
    int lineNumber = 0;
    for (const auto& piece : eng::split(result, "\n")) {
        // Counted before the blank check, so a skipped blank piece still moves on the number shown
        // in later warnings.
        ++lineNumber;
        // Blank lines (a lone "\r" of a Windows line end included) are dropped.
        if (eng::trim(piece).empty()) continue;
        // A damaged line keeps its place as an empty layer, so the layers
        // after it are not shifted onto their neighbours' slots.
        const auto parts = eng::split(piece, "###");
        if (parts.size() < 2) {
            eng::Log::warning("DressedItem.txt: line " + std::to_string(lineNumber) +
                              " has no \"###\"; its layer starts empty");
            entries.push_back({"null", 0});
            continue;
        }
        auto category = eng::parseInt(parts[1]);
        if (!category) {
            eng::Log::warning("DressedItem.txt: line " + std::to_string(lineNumber) + ": category \"" +
                              std::string(eng::trim(parts[1])) + "\" is not a number; its layer starts empty");
            entries.push_back({"null", 0});
            continue;
        }
        entries.push_back({parts[0], *category});
    }
    return entries;
}

// Makes the list exactly `layers` long by changing its tail only. With 3 entries and 5 layers,
// layers 3 and 4 become {"null", 0}; with 5 entries and 3 layers, the last two go. The file itself
// is not rewritten here.
void Parser::fitListToLayers(size_t layers) {
    const size_t have = listItemDressed.size();
    if (have == layers) return;
    if (have < layers) {
        eng::Log::warning(std::string(kWornItemsFile) + ": " + std::to_string(have) + " of " +
                          std::to_string(layers) + " layers could be read; the others start empty");
        listItemDressed.resize(layers, struct_ItemDressed{"null", 0});
        return;
    }
    eng::Log::warning(std::string(kWornItemsFile) + ": " + std::to_string(have - layers) +
                      " lines beyond the model's " + std::to_string(layers) + " layers are dropped");
    listItemDressed.resize(layers);
}

// Replaces one layer and rewrites the whole file at once. The list must already have its full
// length, as this method does not grow it. If the write fails, the new entry still stands in
// memory and goes out with the next save.
void Parser::AddListItem(const std::string& name, int cat, int index) {
    if (index < 0 || index >= static_cast<int>(listItemDressed.size())) {
        eng::Log::error("Parser.AddListItem: layer " + std::to_string(index) + " is outside the worn-items list (" +
                        std::to_string(listItemDressed.size()) + " layers); nothing recorded");
        return;
    }
    listItemDressed[index] = {name, cat};
    SaveListItem();
}

// The inverse of readListItem: an empty layer is written as "null###0" and so keeps its line.
// Leaving it out would move later layers down by one.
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
