/*
 * Dresses a reusable tile as one catalog item and drives that item's buy button. setIndex() is the
 * entry for new content: it fetches the item, swaps the thumbnail material, clears what the
 * previous item left behind and then shows the new prices and badge. A tap on a paid item goes
 * through showBuyButton(), which first brings the button out and on a further tap passes the
 * tile's parts to KorvalenCMS for the video. Both paths reach the child objects through parts(),
 * which looks them up once.
 */
#include "game/scroller/quad_item.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/sale_price.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/scroller/horizontal_multy_scroll.hpp"
#include "game/services/korvalen_cms.hpp"

void (*QuadItem::fitBuyText)(eng::TextMesh& text) = nullptr;

namespace {

void setRenderer(eng::GameObject* o, bool on) {
    if (!o) return;
    if (auto* r = o->getComponent<eng::Renderer3D>()) r->setEnabled(on);
}

void setText(eng::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<eng::TextMesh>()) t->text = text;
}

void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

eng::TextMesh* buyText(eng::GameObject* buy) {
    eng::GameObject* label = buy && buy->childCount() > 0 ? buy->child(0) : nullptr;
    return label ? label->getComponent<eng::TextMesh>() : nullptr;
}

}  // namespace

QuadItem::Parts& QuadItem::parts() {
    if (parts_.found) return parts_;
    // Set before the lookups, so a tile with missing children is searched and logged once; the
    // null pointers then stay, and callers have to allow for them.
    parts_.found = true;
    eng::GameObject& self = gameObject();
    parts_.cenaSpustena = self.find("Cena spustena");
    parts_.cena = self.find("Cena");
    parts_.buy = self.find("BUY");
    parts_.buyPartikli = self.find("coins buy");
    parts_.newBedz = self.find("Kartica pokloni_1");
    if (!parts_.cenaSpustena || !parts_.cena || !parts_.buy || !parts_.buyPartikli || !parts_.newBedz)
        eng::Log::error("QuadItem " + self.name() +
                        ": the tile lacks one of \"Cena spustena\", \"Cena\", \"BUY\", \"coins buy\", "
                        "\"Kartica pokloni_1\"; the missing parts are skipped");
    return parts_;
}

void QuadItem::setIndex(int value) {
    index = value;
    myItem = Parser::getItem(value);
    if (!myItem || myItem->thumbnail.empty()) return;
    showThumbnail(myItem->thumbnail);
    Parts& p = parts();
    // Recycled tiles still carry the previous item's labels and button, so everything goes off
    // before showPrices() turns on what this item needs. A free item would otherwise keep the old
    // price.
    show(p.cena, false);
    show(p.cenaSpustena, false);
    withdrawBuy();
    showPrices(*myItem);
    show(p.newBedz, myItem->isNew);
}

void QuadItem::showThumbnail(const std::string& thumbnail) {
    // Cuts exactly four characters, a dot and a three-letter extension: "hat1.png" gives
    // "ThumbMaterial/hat1". A name of four characters or fewer leaves only the folder prefix.
    const std::string path =
        "ThumbMaterial/" + (thumbnail.size() > 4 ? thumbnail.substr(0, thumbnail.size() - 4) : std::string());
    auto* renderer = gameObject().getComponent<eng::Renderer3D>();
    eng::MaterialPtr material = eng::worldOf(*this).resources().loadMaterial(path);
    if (!material || !renderer) {
        // Only the latest failed path is remembered. Repeating it stays quiet, while switching
        // between two missing materials logs each time.
        if (lastMissing_ != path)
            eng::Log::error("QuadItem " + gameObject().name() + ": " +
                            (renderer ? "no material \"" + path + "\"" : std::string("no renderer")) +
                            "; the tile keeps its picture");
        lastMissing_ = path;
        return;
    }
    renderer->setSharedMaterial(std::move(material), 0);
}

void QuadItem::showPrices(const struct_Item& item) {
    if (item.isFree) return;
    Parts& p = parts();
    show(p.cenaSpustena, true);
    setText(p.cena, std::to_string(item.price));
    int toPay = item.price;
    // For a price of 200 and a sale of 25 percent, "Cena spustena" reads 150 and "Cena" 200.
    // Without a sale "Cena" gets its text too but stays hidden, as setIndex() left it.
    if (Parser::onSalePercent != 0) {
        toPay = salePrice(item.price, Parser::onSalePercent);
        show(p.cena, true);
    }
    setText(p.cenaSpustena, std::to_string(toPay));
}

// Hides the button at once by switching off its renderer and that of its text, without the retract
// clip that resetBuy() plays.
void QuadItem::withdrawBuy() {
    eng::GameObject* buy = parts().buy;
    setRenderer(buy, false);
    if (buy && buy->childCount() > 0) setRenderer(buy->child(0), false);
}

// The button counts as out while its renderer is enabled. Being const, this method cannot fill the
// cache through parts(), so it searches for the child itself until the cache exists.
bool QuadItem::buyIsOut() const {
    eng::GameObject* buy = parts_.found ? parts_.buy : gameObject().find("BUY");
    auto* r = buy ? buy->getComponent<eng::Renderer3D>() : nullptr;
    return r && r->enabled();
}

void QuadItem::showBuyButton(const ItemPtr& tempItem) {
    if (!tempItem) return;
    Parts& p = parts();
    if (tempItem->isNew) {
        tempItem->isNew = false;
        show(p.newBedz, false);
        Parser::prefs().deleteKey(Parser::kNewKeyPrefix + tempItem->thumbnail);
        Parser::prefs().save();
    }
    // Has to be stored before the branch below, because KliknutAnimacijaGotova() hands currentItem
    // to the bridge.
    currentItem = tempItem;
    if (buyIsOut()) {
        KliknutAnimacijaGotova();
        return;
    }
    eng::GameObject* holder = gameObject().scene().find("scroll_Camera");
    // The other buttons are retracted before this one is enabled. In the reverse order resetBuy()
    // would find this tile's button out and retract it as well.
    if (auto* scroller = holder ? holder->getComponent<HorizontalMultyScroll>() : nullptr)
        scroller->resetBuyRendererInScrolls();
    else
        eng::Log::error("QuadItem: no HorizontalMultyScroll on \"scroll_Camera\"; other buy buttons stay out");
    setRenderer(p.buy, true);
    if (auto* anim = p.buy ? p.buy->getComponent<eng::Animation>() : nullptr) anim->play(kClipOut);
    SoundManager::PlayClick();
}

void QuadItem::KliknutAnimacijaGotova() {
    KorvalenCMS* bridge = KorvalenCMS::Instance();
    if (!bridge) {
        eng::Log::error("QuadItem: no KorvalenCMS; the unlock video is not asked for");
        return;
    }
    Parts& p = parts();
    bridge->cenaSpustena = p.cenaSpustena;
    bridge->cena = p.cena;
    bridge->buy = p.buy;
    bridge->index = index;
    bridge->buyPartikli = p.buyPartikli;
    bridge->tempItem = currentItem;
    // Comes last, so that the request starts with the bridge's fields already describing this
    // tile.
    bridge->rewardAM();
}

void QuadItem::resetBuy() {
    if (!buyIsOut()) return;
    // buyIsOut() is true only if the "BUY" child exists, so its pointer needs no null test here.
    if (auto* anim = parts().buy->getComponent<eng::Animation>()) anim->play(kClipIn);
}

void QuadItem::setFont(const std::string& font) {
    eng::TextMesh* label = buyText(parts().buy);
    if (!label) return;
    label->style.font = font;
    label->setSharedMaterial(LanguageManager::fontMaterial(font));
    label->text = LanguageManager::buy;
    label->style.characterSize = kBuyCharacterSize;
    setFontSize();
}

void QuadItem::setFontSize() {
    // Hidden tiles are skipped, so whoever shows a tile must call this afterwards, as
    // Scroll::resetPosition() does.
    if (!gameObject().activeInHierarchy() || !fitBuyText) return;
    if (eng::TextMesh* label = buyText(parts().buy)) fitBuyText(*label);
}

const eng::MethodTable* QuadItem::methods() const {
    static const eng::MethodTable table = eng::MethodTable::of<QuadItem>()
        .add("KliknutAnimacijaGotova", &QuadItem::KliknutAnimacijaGotova)
        .add("resetBuy", &QuadItem::resetBuy)
        .add("setFontSize", &QuadItem::setFontSize)
        .add("setIndex", &QuadItem::setIndex);
    return &table;
}
