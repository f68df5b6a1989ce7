#pragma once
// One tile of the item strip: shows the catalog item whose index it holds
// (thumbnail material, price labels, "new" badge) and owns the item's buy
// button. Tiles are copies of the strip's tile template; the template's
// children the tile works with:
//   "Cena spustena"      label (TextMesh) with the price to pay
//   "Cena"               label (TextMesh) with the full price, shown during a sale
//   "BUY"                the buy button (renderer, Animation with the clips
//                        "BUY izlazi" and "Buy se sklanja", a Buy component);
//                        its first child is the button's text (TextMesh)
//   "coins buy"          coin particles of an unlock
//   "Kartica pokloni_1"  the "new" badge
// A missing child is logged once per tile and the steps needing it are skipped.
//
// Index (setIndex): item of the open category (Parser.getItem), its material
// "ThumbMaterial/" + thumbnail without its extension, the labels:
//   free            -> no price label
//   paid, no sale   -> "Cena spustena" with the price
//   paid, on sale   -> "Cena spustena" with (100 − onSalePercent) × price / 100
//                      (whole numbers, truncated), "Cena" with the full price
// and the badge exactly when the item is new. The buy button goes in at once.
// An item without a thumbnail changes nothing but the index.
#include <string>

#include "engine/scene/component.hpp"
#include "game/catalog/struct_item.hpp"
#include "game/scroller/strip_tile.hpp"

namespace eng {
class TextMesh;
}

class QuadItem : public eng::ComponentOf<QuadItem>, public StripTile {
public:
    static constexpr const char* kTypeName = "QuadItem";
    static constexpr const char* kClipOut = "BUY izlazi";
    static constexpr const char* kClipIn = "Buy se sklanja";
    static constexpr float kBuyCharacterSize = 0.01f;

    QuadItem() = default;
    // A copy keeps no links to the original's children.
    QuadItem(const QuadItem& other) : ComponentOf(other), StripTile(other) {}

    int Index() const { return index; }
    void setIndex(int value);

    // A paid item was tapped: drops its "new" mark for good, then either asks
    // for the unlock video (button already out) or pops the button out after
    // retracting every other tile's.
    void showBuyButton(const ItemPtr& tempItem) override;
    // Hands this tile's parts and item to the ad bridge and asks for the
    // rewarded video.
    void KliknutAnimacijaGotova();
    // Plays the retract clip when the button is out.
    void resetBuy();
    // Restyles the button's text: the font and its material, the localised
    // buy text (LanguageManager::buy), character size 0.01; then setFontSize().
    void setFont(const std::string& font);
    // Fits the button's text into its box (nothing while the tile is hidden,
    // or while no text fitter is installed).
    void setFontSize();

    // The text fitter of the localisation screens (AdjustFontSize with rows
    // split at spaces); installed when they register, cleared by reset().
    static void (*fitBuyText)(eng::TextMesh& text);
    static void reset() { fitBuyText = nullptr; }

    const ItemPtr& item() const { return myItem; }
    const ItemPtr& pendingItem() const { return currentItem; }
    bool buyIsOut() const;

    const eng::MethodTable* methods() const override;

private:
    struct Parts {
        bool found = false;
        eng::GameObject* cenaSpustena = nullptr;
        eng::GameObject* cena = nullptr;
        eng::GameObject* buy = nullptr;
        eng::GameObject* buyPartikli = nullptr;
        eng::GameObject* newBedz = nullptr;
    };
    Parts& parts();
    void showThumbnail(const std::string& thumbnail);
    void showPrices(const struct_Item& item);
    void withdrawBuy();

    int index = 0;
    ItemPtr myItem;
    Parts parts_;
    ItemPtr currentItem;
    std::string lastMissing_;   // the last missing thumbnail logged
};
