#pragma once
// One catalog category: its name and its items, in file order.
#include <string>
#include <vector>

#include "game/catalog/struct_item.hpp"

struct Category {
    std::string name;
    std::vector<ItemPtr> listItems;
};
