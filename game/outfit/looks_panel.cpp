// LooksPanel: opening and closing, the tabs, taps, drags and long presses,
// renaming and deleting looks.
#include "game/outfit/looks_panel.hpp"

#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/input/input.hpp"
#include "game/outfit/find_named.hpp"
#include "game/outfit/wardrobe.hpp"
#include "game/scene/main_class.hpp"

namespace {

// The number after the first "_" of a name ("Look slot_3" -> 3).
std::optional<int> slotOf(const std::string& name, const char* key) {
    // The underscore must follow the key directly, so "Look name tekst_2" is not taken for a "Look
    // name" slot.
    const std::string lead = std::string(key) + "_";
    if (name.rfind(lead, 0) != 0) return std::nullopt;
    return eng::parseInt(name.substr(lead.size()));
}

// orthographicSize is half the visible height: a size of 5 on 1000 pixels gives 0.01 units per
// pixel. Zero, for a missing camera or height, makes a drag scroll nowhere.
float unitsPerPixel(eng::World& world, eng::Camera* camera) {
    const int h = world.screenHeight();
    return camera && h > 0 ? 2.0f * camera->orthographicSize / static_cast<float>(h) : 0.0f;
}

}  // namespace

void LooksPanel::awake() {
    eng::GameObject* camera = gameObject().scene().find("Main Camera");
    main_ = camera ? camera->getComponent<MainClass>() : nullptr;
    eng::GameObject* holder = gameObject().scene().find("Wardrobe");
    wardrobe_ = holder ? holder->getComponent<Wardrobe>() : nullptr;
    panel_ = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    objects_ = Outfit::namedUnder(gameObject());
    if (!main_ || !wardrobe_ || !panel_)
        eng::Log::error("LooksPanel: no MainClass, Wardrobe or panel object; saved looks are off");
}

void LooksPanel::start() {
    pinToRightEdge();
    store.load(folder() / LooksStore::kFile);
    // Just the child is hidden; this object stays active, so lateUpdate() still runs and can see
    // the tap that opens the panel.
    if (panel_) panel_->setActive(false);
}

std::filesystem::path LooksPanel::folder() const { return eng::worldOf(*this).options().saveDir; }

eng::GameObject* LooksPanel::find(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second;
}

void LooksPanel::Open() {
    if (!panel_ || !wardrobe_ || !wardrobe_->available()) return;
    open_ = true;
    panel_->setActive(true);
    scrollRow_ = 0;
    confirmIndex_ = -1;
    refresh();
}

void LooksPanel::Close() {
    open_ = false;
    confirmIndex_ = -1;
    // Dropping the keyboard here abandons a rename: renameStep() does not get to see it finished,
    // so the typed text is not stored.
    if (keyboard_) keyboard_->setActive(false);
    keyboard_.reset();
    renameIndex_ = -1;
    press_ = {};
    if (panel_) panel_->setActive(false);
}

void LooksPanel::ShowTab(bool closet) {
    closetTab_ = closet;
    scrollRow_ = 0;
    confirmIndex_ = -1;
    refresh();
}

// Pinned to the right screen edge, as the photo-mode bar is.
void LooksPanel::pinToRightEdge() {
    const eng::World& world = eng::worldOf(*this);
    // Recorded before the camera check, so without a camera lateUpdate() tries again at the next
    // size change and not on each frame.
    pinnedWidth_ = world.screenWidth();
    pinnedHeight_ = world.screenHeight();
    eng::GameObject* cameraObject = gameObject().scene().find("Main Camera");
    auto* camera = cameraObject ? cameraObject->getComponent<eng::Camera>() : nullptr;
    if (!camera) return;
    const float x = camera->screenToWorldPoint(eng::Vec3(static_cast<float>(pinnedWidth_), 0, 0)).x;
    const eng::Vec3 p = gameObject().position();
    gameObject().setPosition(eng::Vec3(x, p.y, p.z));
}

void LooksPanel::lateUpdate() {
    const eng::World& world = eng::worldOf(*this);
    if (world.screenWidth() != pinnedWidth_ || world.screenHeight() != pinnedHeight_) pinToRightEdge();
    if (!main_ || !wardrobe_ || !panel_) return;
    renameStep();
    // Intro, rewards or photo mode took the screen: the panel goes.
    if (open_ && !renaming() && !wardrobe_->screenFree()) Close();
    pointer();
    // A change made while the wardrobe is busy is not lost: closetChanged() compares with the
    // remembered state, so the difference is still found on a later frame.
    if (open_ && closetTab_ && !wardrobe_->busy() && closetChanged()) refresh();
}

void LooksPanel::pointer() {
    eng::World& world = eng::worldOf(*this);
    const float y = Input::mousePosition.y;
    if (Input::GetMouseButtonDown(0)) {
        // Start position and start row are kept for the whole press, so scrolling is measured from
        // where it began and does not add up rounding from frame to frame.
        press_ = {true, y, scrollRow_, world.time().time, main_->clickedItem, false, false};
        return;
    }
    if (press_.down && Input::GetMouseButton(0) && open_) {
        const eng::Scene& scene = gameObject().scene();
        eng::GameObject* cameraObject =
            Outfit::shown(mainCamera_.get(scene, [&] { return scene.find("Main Camera"); }));
        const float units = (y - press_.startY) * unitsPerPixel(world, cameraObject ? cameraObject->getComponent<eng::Camera>() : nullptr);
        // Once set it stays set, so moving back to the start does not turn the drag into a tap.
        if (std::abs(y - press_.startY) > kDragPixels) press_.dragged = true;
        if (press_.dragged) {
            const float rowHeight = closetTab_ ? kClosetRowHeight : kLookRowHeight;
            const int rows = rowCount();
            const int visible = closetTab_ ? kClosetRows : kLookSlots / kLookColumns;
            // A drag of 1.5 row heights from row 1 rounds to 2 rows and asks for row 3; with 4
            // rows of which 2 fit, the limit is 2. The inner max keeps that limit at zero when all
            // rows fit.
            const int row = press_.startRow + static_cast<int>(std::lround(units / rowHeight));
            const int clamped = std::max(0, std::min(row, std::max(0, rows - visible)));
            if (clamped != scrollRow_) {
                scrollRow_ = clamped;
                refresh();
            }
        }
        const auto slot = slotOf(press_.on, "Look slot");
        // Fires while the button is still down; longPressed keeps it from firing again and makes
        // the release count for nothing.
        if (!press_.dragged && !press_.longPressed && slot && !closetTab_ &&
            world.time().time - press_.startTime >= kLongPressSeconds) {
            press_.longPressed = true;
            AskDelete(static_cast<size_t>(scrollRow_ * kLookColumns + *slot));
        }
        return;
    }
    if (!Input::GetMouseButtonUp(0)) return;
    // Cleared before the release is handled, so the early return below leaves no old press behind.
    const Press done = press_;
    press_ = {};
    if (done.dragged || done.longPressed || main_->clickedItem.empty() || main_->clickedItem != main_->releasedItem)
        return;
    onRelease(main_->clickedItem);
}

void LooksPanel::onRelease(const std::string& name) {
    if (name == "Looks") return open_ ? Close() : Open();
    if (!open_) return;
    // With the delete question open, just its two buttons act here; "Looks" above still works, and
    // closing withdraws the question.
    if (confirmIndex_ >= 0) {
        if (name == "Look delete yes") ConfirmDelete(true);
        else if (name == "Look delete no") ConfirmDelete(false);
        return;
    }
    if (name == "Looks close") return Close();
    if (name == "Looks tab") return ShowTab(false);
    if (name == "Closet tab") return ShowTab(true);
    if (name == "Looks save") return SaveLook();
    const size_t firstLook = static_cast<size_t>(scrollRow_ * kLookColumns);
    if (auto k = slotOf(name, "Look slot")) WearLook(firstLook + static_cast<size_t>(*k));
    else if (auto k2 = slotOf(name, "Look delete")) AskDelete(firstLook + static_cast<size_t>(*k2));
    else if (auto k3 = slotOf(name, "Look name")) {
        const size_t index = firstLook + static_cast<size_t>(*k3);
        if (index >= store.looks().size() || !wardrobe_->available()) return;
        renameIndex_ = static_cast<int>(index);
        keyboard_ = eng::worldOf(*this).keyboard().open(store.looks()[index].name, false);
    } else if (auto k4 = slotOf(name, "Closet slot")) {
        // Slots number the visible window row by row: with 3 columns, slot 7 is column 1 of the
        // row two below the first shown. A group's last row may be short, hence the column check.
        const size_t row = static_cast<size_t>(scrollRow_ + *k4 / kClosetColumns);
        const size_t column = static_cast<size_t>(*k4 % kClosetColumns);
        if (row < closetRows_.size() && column < closetRows_[row].items.size())
            WearClosetItem(closetRows_[row].items[column].ref);
    }
}

// While the keyboard is open the look's name follows the typing; done
// renames it (an empty name keeps the old one).
void LooksPanel::renameStep() {
    if (!keyboard_) return;
    const size_t index = static_cast<size_t>(renameIndex_);
    if (index < store.looks().size()) {
        // A look scrolled out of the visible slots has no label to update.
        const int slot = renameIndex_ - scrollRow_ * kLookColumns;
        if (slot >= 0 && slot < kLookSlots)
            wardrobe_->labels().setLabel(find("Look name tekst_" + std::to_string(slot)),
                                         wardrobe_->labels().shown(keyboard_->text()));
    }
    if (keyboard_->active() && !keyboard_->done()) return;
    // State and text are read before keyboard_ is reset, which gives the object up. A keyboard
    // closed without done leaves finished false and the old name in place.
    const bool finished = keyboard_->done();
    const std::string name = keyboard_->text();
    keyboard_.reset();
    renameIndex_ = -1;
    if (finished && index < store.looks().size() && !name.empty()) {
        store.rename(index, name);
        store.save(folder() / LooksStore::kFile);
    }
    refresh();
}

void LooksPanel::AskDelete(size_t index) {
    if (index >= store.looks().size()) return;
    confirmIndex_ = static_cast<int>(index);
    refresh();
}

void LooksPanel::ConfirmDelete(bool yes) {
    // With no question pending, -1 becomes a huge index that fails the range check, so nothing is
    // deleted.
    const size_t index = static_cast<size_t>(confirmIndex_);
    confirmIndex_ = -1;
    if (yes && index < store.looks().size()) {
        // Copied because remove() takes the entry away. The picture file goes after the shortened
        // list is saved; in the other order a failed save would leave the list on disk naming a
        // missing picture.
        const std::string picture = store.looks()[index].picture;
        store.remove(index);
        if (store.save(folder() / LooksStore::kFile) && !picture.empty()) {
            std::error_code ec;
            std::filesystem::remove(folder() / picture, ec);
            pictures_.erase(picture);
        }
        // Fewer rows may leave the old scroll position past the end.
        scrollRow_ = std::min(scrollRow_, std::max(0, rowCount() - kLookSlots / kLookColumns));
    }
    refresh();
}

bool LooksPanel::closetChanged() const {
    // The sizes are compared before the loop, so it can index both lists. A layer without an
    // object counts as hidden.
    if (closetOf_ != Parser::listItemDressed || closetShown_.size() != main_->listGameObject.size()) return true;
    for (size_t L = 0; L < closetShown_.size(); ++L)
        if (closetShown_[L] != (main_->listGameObject[L] && main_->listGameObject[L]->activeSelf())) return true;
    return false;
}

std::unique_ptr<eng::Component> LooksPanel::read(const eng::Json&, eng::LoadContext&) {
    return std::make_unique<LooksPanel>();
}
