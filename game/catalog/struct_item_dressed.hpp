#pragma once
// One entry of the worn-items list; its position in the list is the model
// layer. "null" (category 0) is an empty layer, otherwise "item_" + the
// item's position in its offered category.
#include <string>

struct struct_ItemDressed {
    std::string itemName;
    int category = 0;
    bool operator==(const struct_ItemDressed&) const = default;
};
