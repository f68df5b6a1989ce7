/*
 * Registers the readers of the wardrobe and the looks panel and adds a callback that writes their
 * state into the game dump. The wardrobe's state is split there: the named parts go to the top
 * level, the rest under "Wardrobe".
 */
#include "game/outfit/outfit_components.hpp"

#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "game/outfit/looks_panel.hpp"
#include "game/outfit/wardrobe.hpp"

void setUpOutfit(eng::World& world) {
    world.componentTypes().add(Wardrobe::kTypeName, Wardrobe::read);
    world.componentTypes().add(LooksPanel::kTypeName, LooksPanel::read);
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        w->scene().forEach<Wardrobe>([&](Wardrobe& wardrobe) {
            eng::Json state = wardrobe.dumpState();
            // Wardrobe::dumpState() gives no "LooksStore", so the check passes over it; the
            // panel's loop below writes it.
            for (const char* part : {"OutfitHistory", "OutfitDecks", "LooksStore"})
                if (state.contains(part)) game[part] = state[part];
            state.erase("OutfitHistory");
            state.erase("OutfitDecks");
            state.erase("LooksStore");
            game["Wardrobe"] = std::move(state);
        });
        w->scene().forEach<LooksPanel>([&](LooksPanel& panel) {
            game["LooksStore"] = panel.storeJson();
            game["LooksPanel"] = panel.dumpState();
        });
    });
}
