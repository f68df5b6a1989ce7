// The worn-items file: read, fitted to the model's layers, and written back
// to a text that reads as the same list.
#include "game/catalog/parser.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    Parser::reset();
    Parser::LoadListItem(fuzz::text(data, size));
    Parser::fitListToLayers(12);
    if (Parser::listItemDressed.size() != 12) __builtin_trap();
    const auto again = Parser::readListItem(Parser::wornItemsText());
    if (again.size() != 12) __builtin_trap();
    for (size_t i = 0; i < again.size(); ++i)
        if (again[i].itemName != Parser::listItemDressed[i].itemName ||
            again[i].category != Parser::listItemDressed[i].category)
            __builtin_trap();
    return 0;
}
