#pragma once
// The wardrobe: undo and redo of outfit changes, the randomiser, saved looks
// and the closet, on the scene object "Wardrobe".
//
// Every outfit change (a put-on with the conflicts it resolves, a take-off
// button, a cosmetic, a randomise, wearing a look) is one step of the
// history: the wardrobe watches the outfit after each frame and records a
// step once a change has settled (no put-on running). Undo, redo, the
// randomiser and looks put an outfit on through the put-on sequence of the
// start-up restore, one item a frame, then set what is shown, the materials
// and the worn-items file exactly; coins and ownership are never touched.
//
// Buttons (taps are matched as everywhere: pressed and released on the same
// object): "Undo", "Redo" (greyed and not tappable when there is nothing to
// undo or redo), "Randomise", "Looks" (the looks panel). Keys: Ctrl+Z undo,
// Ctrl+Y and Ctrl+Shift+Z redo, R randomise. None of it works while the
// intro, a rewards panel, photo mode or a keyboard is on screen, or while the
// outfit is still being restored or put on.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/outfit/find_named.hpp"
#include "game/outfit/outfit_decks.hpp"
#include "game/outfit/outfit_history.hpp"
#include "game/outfit/outfit_labels.hpp"
#include "game/outfit/outfit_state.hpp"

class MainClass;
namespace eng {
class LoadContext;
}

class Wardrobe : public eng::ComponentOf<Wardrobe> {
public:
    static constexpr const char* kTypeName = "Wardrobe";
    // SDL key codes.
    static constexpr int kKeyZ = 122, kKeyY = 121, kKeyR = 114;
    static constexpr int kLeftCtrl = 1073742048, kLeftShift = 1073742049, kRightCtrl = 1073742052,
                         kRightShift = 1073742053;
    static constexpr float kGreyAlpha = 0.35f;   // a button with nothing to do

    OutfitHistory history;
    OutfitDecks decks;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    // After the controller's frame step, whose press and release it reads.
    int updateOrder() const override { return 2; }

    // Each answers false (nothing done) when it is not available now.
    bool Undo();
    bool Redo();
    bool Randomise();
    // The outfit given by worn-items entries, as one step.
    bool WearEntries(std::vector<struct_ItemDressed> entries);

    // Whether outfit commands are taken now (see the header comment).
    bool available() const;
    // Nothing else has the screen: no intro, rewards panel, photo mode or keyboard.
    bool screenFree() const;
    bool busy() const { return applying_; }
    const OutfitLabels& labels() const { return labels_; }
    eng::Json dumpState() const;
    // The worn-items entries of what is on screen: an empty layer that still
    // shows the scene's own garment (the hair and clothes she starts in)
    // names the first wearable catalog item of that model.
    std::vector<struct_ItemDressed> entriesAsShown() const;
    // The worn items by catalog item: {"worn": [...], "notOwned": n, "mismatched": [layers]}.
    eng::Json wornJson() const;

    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);

private:
    // The outfit on screen now.
    OutfitState capture() const;
    bool liveMatches(const OutfitState& o) const;
    bool settled() const;
    void watch();
    void keys();
    void taps();
    void onTap(const std::string& name);
    void refreshButtons();

    // Puts `target` on: exactly as it was (undo, redo: the history moved
    // there from position `stepFrom`, and goes back there when a garment's
    // files cannot be fetched) or from its entries alone (randomise, looks:
    // shown as the start-up restore would show them; a layer whose garment
    // cannot be put on keeps what it wore, and its entry says so).
    static eng::Sequence Wear(Wardrobe* self, OutfitState target, std::optional<size_t> stepFrom);
    void keepWhatStayed(OutfitState& target, const std::vector<int>& layers) const;
    void putOnDiffering(const OutfitState& target, bool exact, std::vector<int>& layers) const;
    void showLayers(const std::vector<LayerLook>& layers);
    std::vector<LayerLook> layersFromEntries(const std::vector<struct_ItemDressed>& entries) const;
    Cosmetics cosmeticsFromEntries(const std::vector<struct_ItemDressed>& entries) const;
    void setCosmetics(const Cosmetics& c);
    void setTakeOffButtons(const std::array<bool, 4>& on);
    std::array<bool, 4> takeOffButtonsFromLayers() const;
    void writeWornItems(const std::optional<std::string>& bytes) const;
    std::vector<struct_ItemDressed> randomEntries();

    MainClass* main_ = nullptr;
    eng::GameObject* undo_ = nullptr;
    eng::GameObject* redo_ = nullptr;
    eng::GameObject* randomise_ = nullptr;
    eng::GameObject* looks_ = nullptr;
    // What screenFree() checks every frame: the intro's camera, the daily panel, the gifts card.
    mutable Outfit::SceneLink cameraIntro_, dailyPanel_, giftsCard_;
    Cosmetics defaults_;   // the model's materials before any cosmetic
    std::vector<std::string> sceneLayerNames_;   // what each layer held when the scene opened
    bool applying_ = false;
    std::mt19937 rng_;
    OutfitLabels labels_;
};
