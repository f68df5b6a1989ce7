// HorizontalMultyScroll: scene start, refilling, range, ray cast, settings.
#include "game/scroller/horizontal_multy_scroll.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/scene/main_camera.hpp"
#include "game/scene_settings.hpp"

// One event for the whole process: a handler outlives the strip it was added through until its
// token is removed or reset() clears the list.
ClickEvent HorizontalMultyScroll::OnClicked;

// The order matters: sizeOfItem feeds step(), which columnAt and the range need, and placeRows
// fills listScrollsData, whose size setNumberOfItem divides by.
void HorizontalMultyScroll::start() {
    if (prefabItem) sizeOfItem = Scroll::colliderSize(*prefabItem, isVertical);
    else eng::Log::error("HorizontalMultyScroll: no prefabItem; the strip has no tiles");
    myTransform = &gameObject();
    currentIndex = columnAt(offset());
    eng::Camera* main = mainCamera();
    // orthographicSize is half the view's height, so the divisor is the full height in world
    // units: 1280 pixels over a size of 5 give 128 pixels per unit.
    if (main) aspectRatio = static_cast<float>(eng::worldOf(*this).screenHeight()) / (2 * main->orthographicSize);
    else eng::Log::error("HorizontalMultyScroll: no main camera; drags do not move the strip");
    if (listScrollsGameObject.empty()) eng::Log::error("HorizontalMultyScroll: no rows in listScrollsGameObject");
    placeRows();
    setNumberOfItem(sizeOfAllItems);
    itemCount_ = sizeOfAllItems;
}

float HorizontalMultyScroll::screenRightX() const {
    eng::Camera* main = mainCamera();
    return main ? main->screenToWorldPoint(eng::Vec3(static_cast<float>(eng::worldOf(*this).screenWidth()), 0, 0)).x
                : 0.0f;
}

// Makes one Scroll per entry and sets the rows against the right edge. Later rows take row 0's
// coordinate along the scroll axis and keep their own across it, so all columns line up.
void HorizontalMultyScroll::placeRows() {
    const int rows = static_cast<int>(listScrollsGameObject.size());
    listScrollsData.reserve(listScrollsGameObject.size());
    const float right = screenRightX();
    placedWidth_ = eng::worldOf(*this).screenWidth();
    placedHeight_ = eng::worldOf(*this).screenHeight();
    placedRight_ = right;
    for (int r = 0; r < rows; ++r) {
        eng::GameObject* row = listScrollsGameObject[r];
        // A null row still gets its Scroll, and a zero in rowStarts_ below, so one index fits all
        // three lists.
        listScrollsData.emplace_back(prefabItem, row, isVertical, r, sizePoolOfScroll, sizeOfSpaceBetweenItem, rows);
        if (!row) continue;
        const eng::Vec3 world = row->position();
        row->setPosition(eng::Vec3(right - kRowRightMargin, world.y, world.z));
        if (r < 1 || !listScrollsGameObject[0]) continue;
        const eng::Vec3 first = listScrollsGameObject[0]->localPosition();
        const eng::Vec3 own = row->localPosition();
        row->setLocalPosition(isVertical ? eng::Vec3(own.x, first.y, own.z) : eng::Vec3(first.x, own.y, own.z));
        if (auto* collider = row->getComponent<eng::BoxCollider>()) collider->setEnabled(true);
    }
    // Recorded only after all moves above, since centring measures from these positions.
    rowStarts_.clear();
    for (eng::GameObject* row : listScrollsGameObject) rowStarts_.push_back(row ? row->localPosition() : eng::Vec3(0));
}

// Does nothing before placeRows has run (width still -1) or while the screen size is unchanged, so
// it is cheap to call each frame.
void HorizontalMultyScroll::followScreen() {
    const eng::World& world = eng::worldOf(*this);
    if (placedWidth_ < 0 || (world.screenWidth() == placedWidth_ && world.screenHeight() == placedHeight_)) return;
    placedWidth_ = world.screenWidth();
    placedHeight_ = world.screenHeight();
    if (eng::Camera* main = mainCamera()) aspectRatio = static_cast<float>(placedHeight_) / (2 * main->orthographicSize);
    const float right = screenRightX();
    const eng::Vec3 shift(right - placedRight_, 0, 0);
    placedRight_ = right;
    for (size_t r = 0; r < listScrollsGameObject.size(); ++r) {
        eng::GameObject* row = listScrollsGameObject[r];
        if (!row) continue;
        const eng::Vec3 before = row->localPosition();
        row->setPosition(row->position() + shift);
        // Adds the local movement instead of storing the new position, which keeps a centring
        // shift out of the start. A row started at 1 and centred at 1.5 that moves by 2 ends at
        // 3.5, with its start at 3.
        if (r < rowStarts_.size()) rowStarts_[r] += row->localPosition() - before;
    }
}

// Needs the range from setNumberOfItem first. Positions are set from rowStarts_, so repeated
// refills do not add up. Horizontal example with step 1, space 0.05 and 3 columns: maxOffset is 3
// + 0.025 - 5.6 = -2.575, so the rows move right by about 1.29. A row longer than the view has gap
// 0 and returns to its start.
void HorizontalMultyScroll::centreShortRows() {
    // The range's ends are where the first tile meets the view's start and
    // where the last tile meets the view's end; for a row shorter than the
    // view the second lies before the first, and half that gap centres it.
    const float gap = isVertical ? std::max(0.0f, maxOffset - minOffset) : std::max(0.0f, minOffset - maxOffset);
    const eng::Vec3 along = isVertical ? eng::Vec3(0, -gap / 2, 0) : eng::Vec3(gap / 2, 0, 0);
    for (size_t r = 0; r < listScrollsGameObject.size() && r < rowStarts_.size(); ++r)
        if (eng::GameObject* row = listScrollsGameObject[r]) row->setLocalPosition(rowStarts_[r] + along);
}

// Never below 1, because setNumberOfItem divides by it even when no rows are set.
int HorizontalMultyScroll::rowCount() const {
    const int rows = static_cast<int>(listScrollsData.size());
    return rows < 1 ? 1 : rows;
}

void HorizontalMultyScroll::setNumberOfItem(int n) {
    minOffset = 0;
    const int rows = rowCount();
    // Rounds up so a partly filled last column counts: 10 items in 3 rows give (10 + 2) / 3 = 4
    // columns.
    numberOfItem = (n + rows - 1) / rows;
    if (!isVertical) {
        maxOffset = step() * numberOfItem + 0.5f * sizeOfSpaceBetweenItem - kVisibleLength;
        return;
    }
    // A vertical strip scrolls toward negative y, so a long list has a negative maxOffset. The
    // visible length comes from this object's own camera and counts as 0 without one.
    auto* own = gameObject().getComponent<eng::Camera>();
    const float height = own ? 2 * own->orthographicSize : 0.0f;
    maxOffset = -(step() * numberOfItem) - 0.5f * sizeOfSpaceBetweenItem + height;
}

float HorizontalMultyScroll::offset() const {
    const eng::Vec3& p = gameObject().localPosition();
    return isVertical ? p.y : p.x;
}

int HorizontalMultyScroll::columnAt(float offsetValue) const {
    const float s = step();
    // Written as a negation so that a NaN step is caught along with zero and negative ones. With
    // step 1, offset 2.7 gives column 2, as does -2.7 on a vertical strip.
    if (!(s > 0)) return 0;
    const float columns = (isVertical ? -offsetValue : offsetValue) / s;
    return std::isfinite(columns) ? static_cast<int>(columns) : 0;
}

// Offset, range and centring are set before the first wait, so they already fit the new list while
// the rows still wait for their tiles. The rows are refilled one at a time to spread the work:
// with three rows, after 1, 3 and 5 frames. The sequence still counts as running for two frames
// after the last refill.
eng::Sequence HorizontalMultyScroll::setScroll(HorizontalMultyScroll* self, int sizeOfList) {
    self->currentIndex = 0;
    self->gameObject().setLocalPosition(eng::Vec3(0.0f));
    self->setNumberOfItem(sizeOfList);
    self->itemCount_ = sizeOfList;
    self->centreShortRows();
    co_await eng::nextFrame();
    for (size_t r = 0; r < self->listScrollsData.size(); ++r) {
        self->listScrollsData[r].resetPosition(sizeOfList);
        co_await eng::nextFrame();
        co_await eng::nextFrame();
    }
}

// The sequence name must stay the one isSetScrollRunning and SceneLinks ask for.
void HorizontalMultyScroll::startSetScroll(int sizeOfList) { startSequence("setScroll", setScroll(this, sizeOfList)); }

void HorizontalMultyScroll::resetBuyRendererInScrolls() {
    for (auto& row : listScrollsData) row.resetBuyRender();
}

void HorizontalMultyScroll::setBuyFont(const std::string& tempFont) {
    for (auto& row : listScrollsData) row.setBuyFont(tempFont);
}

// A missing scroll camera gives the same empty string as a miss, so callers treat both as no tile.
// The mask limits the ray to the tile layer, so colliders on other layers cannot block a tap.
std::string HorizontalMultyScroll::RaycastFunct(const eng::Vec3& v) const {
    eng::GameObject* holder = gameObject().name() == "scroll_Camera" ? &gameObject()
                                                                     : gameObject().scene().find("scroll_Camera");
    auto* camera = holder ? holder->getComponent<eng::Camera>() : nullptr;
    if (!camera) return "";
    // The pool keeps tiles just past either end of the camera's viewport
    // along the scroll axis, where they are not drawn: a point beyond those
    // ends is over no tile.
    const eng::Rect view = camera->pixelRect();
    const float along = isVertical ? v.y : v.x;
    const float from = isVertical ? view.y : view.x, length = isVertical ? view.height : view.width;
    if (along < from || along > from + length) return "";
    const eng::Ray ray = camera->screenPointToRay(v + eng::Vec3(0, 0, 10));
    auto hit = eng::worldOf(*this).physics().raycast(ray, kRayDistance, kTileMask);
    return hit ? hit->object->name() : "";
}

eng::Camera* HorizontalMultyScroll::mainCamera() const { return findMainCamera(gameObject().scene()); }

eng::Json HorizontalMultyScroll::dumpState() const {
    return eng::Json{{"offset", offset()},
                     {"force", force},
                     {"currentIndex", currentIndex},
                     {"numberOfItem", numberOfItem},
                     {"minOffset", minOffset},
                     {"maxOffset", maxOffset},
                     {"sizeOfItem", sizeOfItem},
                     {"aspectRatio", aspectRatio},
                     {"clickedOn", clickedOn},
                     {"isClicked", isClicked},
                     {"isClickedScroll", isClickedScroll},
                     {"isClickedUp", isClickedUp},
                     {"rows", static_cast<int>(listScrollsData.size())},
                     {"handlers", OnClicked.count()}};
}

const eng::MethodTable* HorizontalMultyScroll::methods() const {
    // Callers reach the strip by these names; "setScroll" leads to startSetScroll, which wraps the
    // coroutine in a named sequence, and not to the static coroutine itself.
    static const eng::MethodTable table = eng::MethodTable::of<HorizontalMultyScroll>()
        .add("setScroll", &HorizontalMultyScroll::startSetScroll)
        .add("resetBuyRendererInScrolls", &HorizontalMultyScroll::resetBuyRendererInScrolls);
    return &table;
}

std::unique_ptr<eng::Component> HorizontalMultyScroll::read(const eng::Json& settings, eng::LoadContext& ctx) {
    auto scroller = std::make_unique<HorizontalMultyScroll>();
    // The readers keep addresses of fields inside the component and fill them later. Returning the
    // unique_ptr moves only the ownership, so those addresses stay valid as long as the component
    // lives.
    HorizontalMultyScroll* s = scroller.get();
    Game::readObject(settings, "go_scrollHolder", ctx, &s->go_scrollHolder);
    Game::readObject(settings, "prefabItem", ctx, &s->prefabItem);
    Game::readObjects(settings, "listScrollsGameObject", ctx, &s->listScrollsGameObject);
    const eng::JsonFields f = eng::componentFields(settings, ctx);
    f.read("isVertical", s->isVertical);
    f.read("sizePoolOfScroll", s->sizePoolOfScroll);
    f.read("sizeOfSpaceBetweenItem", s->sizeOfSpaceBetweenItem);
    f.read("forcePower", s->forcePower);
    f.read("sizeOfAllItems", s->sizeOfAllItems);
    return scroller;
}
