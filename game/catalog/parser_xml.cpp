// Reading the catalog file into Parser.listFullCategories.
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/core/xml.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"

namespace {

// A fault in the catalog file: what was wrong, said of the element being read.
struct CatalogFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws instead of returning a default, so a reader further up need not check each attribute. The
// message names only the attribute; XmlCategories adds the element's position when it catches the
// fault.
std::string required(const eng::XmlElement& e, const char* attribute) {
    auto value = e.attribute(attribute);
    if (!value) throw CatalogFault(std::string("attribute \"") + attribute + "\" is missing");
    return *value;
}

// This and the two readers below fail in two ways, both as a CatalogFault: the attribute is
// absent, or its text does not parse. The second message quotes the text as it was read.
int readInt(const eng::XmlElement& e, const char* attribute) {
    const std::string text = required(e, attribute);
    auto value = eng::parseInt(text);
    if (!value) throw CatalogFault(std::string("attribute \"") + attribute + "\" is not a whole number: \"" + text + "\"");
    return *value;
}

float readFloat(const eng::XmlElement& e, const char* attribute) {
    const std::string text = required(e, attribute);
    auto value = eng::parseFloat(text);
    if (!value) throw CatalogFault(std::string("attribute \"") + attribute + "\" is not a number: \"" + text + "\"");
    return *value;
}

bool readBool(const eng::XmlElement& e, const char* attribute) {
    const std::string text = required(e, attribute);
    auto value = eng::parseBool(text);
    if (!value) throw CatalogFault(std::string("attribute \"") + attribute + "\" is neither True nor False: \"" + text + "\"");
    return *value;
}

// Builds one record from the element, its category and the preference store. The attributes are
// read in the order written here, so an element with several faults reports the first of them.
// Nothing is added to a list before the record is complete.
ItemPtr readItem(const eng::XmlElement& e, const Category& category, int typeIndex,
                 const std::shared_ptr<std::vector<std::string>>& hideItems) {
    const eng::Prefs& prefs = Parser::prefs();
    auto item = std::make_shared<struct_Item>();
    item->name = required(e, "name");
    item->type = category.name;
    item->typeIndex = typeIndex;
    item->layerIndex = readInt(e, "layerIndex");
    item->texture = required(e, "texture");
    item->model = required(e, "model");
    item->material = required(e, "material");
    item->thumbnail = required(e, "thumbnail");
    // The attribute is read first, so a missing or malformed isFree is a fault even when the store
    // already has the thumbnail's key. Only the key's presence counts, not its value.
    item->isFree = readBool(e, "isFree") || prefs.hasKey(item->thumbnail);
    item->price = readInt(e, "price");
    // Alpha is fixed at 1 for both colours; a blank record has 0.
    item->color = {readFloat(e, "red"), readFloat(e, "green"), readFloat(e, "blue"), 1.0f};
    item->colorDecal = {readFloat(e, "redDecal"), readFloat(e, "greenDecal"), readFloat(e, "blueDecal"), 1.0f};
    item->scaleTiling = readInt(e, "scaleTiling");
    item->dayNotification = readInt(e, "dayNotification");
    // Both conditions are needed: an item with dayNotification 0 is not new even if its key
    // exists.
    item->isNew = item->dayNotification != 0 && prefs.hasKey(Parser::kNewKeyPrefix + item->thumbnail);
    // Copies the pointer, not the names, so a change made through one item shows in its whole
    // category.
    item->listTypeToDisabled = hideItems;
    return item;
}

Category readCategory(const eng::XmlElement& e, int typeIndex, std::string& where) {
    Category category;
    category.name = required(e, "name");
    // Kept apart from `where` so that each position is built afresh from the category's part
    // instead of growing with each element.
    const std::string base = where + " (\"" + category.name + "\")";
    where = base;
    // Filled before the items are read, whatever the order of the elements in the file.
    auto hideItems = std::make_shared<std::vector<std::string>>();
    for (const auto& hide : e.children("hideitem")) {
        where = base + ", hideitem at line " + std::to_string(hide.line());
        hideItems->push_back(required(hide, "name"));
    }
    int n = 0;
    // The number counts from 0 and matches the item's index in listItems.
    for (const auto& itemElement : e.children("item")) {
        where = base + ", item " + std::to_string(n++) + " at line " +
                std::to_string(itemElement.line());
        category.listItems.push_back(readItem(itemElement, category, typeIndex, hideItems));
    }
    return category;
}

}  // namespace

// Succeeds only if the text parses, holds at least one category and has no faulty element. A
// category that fails halfway is not added, but those read before it stay in listFullCategories.
// LoadCurrentCategories runs only after the last category has been read.
bool Parser::XmlCategories(std::string_view result, std::string_view fileName) {
    auto doc = eng::XmlDocument::parse(result);
    if (!doc.ok()) {
        eng::Log::error(std::string(fileName) + ": not readable as XML (" + doc.error() + "); catalog not loaded");
        return false;
    }
    int counter = 0;
    for (const auto& element : doc.root().children("category")) {
        // Declared outside the try block because the handler needs the position that readCategory
        // left in it.
        std::string where = "category " + std::to_string(counter) + " at line " + std::to_string(element.line());
        try {
            listFullCategories.push_back(readCategory(element, counter, where));
        } catch (const CatalogFault& fault) {
            eng::Log::error(std::string(fileName) + ": " + where + ": " + fault.what() +
                            "; catalog load stopped there");
            return false;
        }
        ++counter;
    }
    if (counter == 0) {
        eng::Log::error(std::string(fileName) + ": <" + doc.root().name() +
                        "> holds no <category> element; catalog not loaded");
        return false;
    }
    LoadCurrentCategories();
    return true;
}
