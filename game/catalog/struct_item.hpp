#pragma once
// One catalog item. Records are shared: the offered and the full catalog hold
// the very same record, so a change (bought, no longer new) shows in both.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct struct_Item {
    std::string name;
    std::string type;        // the category's name
    int typeIndex = 0;       // the category's position in the file
    int layerIndex = 0;      // the model layer it occupies
    std::string texture;
    std::string model;
    std::string material;
    // The category's "hideitem" names, one list shared by the whole category
    // (none in a blank record).
    std::shared_ptr<std::vector<std::string>> listTypeToDisabled;
    eng::Color color{0, 0, 0, 0};
    eng::Color colorDecal{0, 0, 0, 0};
    int scaleTiling = 0;
    std::string thumbnail;   // also the item's persistent identity
    int price = 0;
    bool isFree = false;
    bool isNew = false;
    int dayNotification = 0; // the release it is offered from
};

using ItemPtr = std::shared_ptr<struct_Item>;
