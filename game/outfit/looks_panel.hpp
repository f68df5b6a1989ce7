#pragma once
// The looks panel, on "Looks panel holder" (pinned to the right screen edge):
// opened and closed by the "Looks" button, with two tabs.
//
// Looks: "Looks save" keeps the current outfit as "Look N" with a square
// picture of the model, read from a finished frame as photo mode does it
// (the panel hidden for that frame); the looks show newest first, eight at a
// time in "Look slot_0" … "Look slot_7", and a vertical drag over the panel
// scrolls them by rows. A tap on a slot wears the look (one undo step; items
// the catalog no longer has are named on the message strip); "Look name_k"
// renames it through the on-screen keyboard; "Look delete_k" or a long
// press on the slot asks "Look delete panel" before it is removed.
//
// Closet: every owned item by layer in rows of five ("Closet slot_0" …
// "Closet slot_14", a title "Closet naslov_r" per row), the worn ones marked
// ("Nosi"); a tap wears the item (one undo step), taking off what it
// conflicts with as a put-on does.
//
// The panel closes itself when outfit commands stop being available (intro,
// rewards, photo mode). The holder keeps to the right screen edge, also
// after the screen changes size.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "game/outfit/closet.hpp"
#include "game/outfit/find_named.hpp"
#include "game/outfit/looks_store.hpp"

class MainClass;
class Wardrobe;
namespace eng {
class KeyboardSession;
class LoadContext;
}

class LooksPanel : public eng::ComponentOf<LooksPanel> {
public:
    static constexpr const char* kTypeName = "LooksPanel";
    static constexpr int kLookSlots = 8, kLookColumns = 4;
    static constexpr int kClosetRows = 3, kClosetColumns = 5;
    static constexpr int kPictureSide = 128;       // pixels of a look's picture
    static constexpr float kLongPressSeconds = 0.6f;
    static constexpr float kDragPixels = 12;       // a press that moves further is a drag
    static constexpr float kLookRowHeight = 0.87f, kClosetRowHeight = 0.62f;   // world units

    LooksStore store;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    int updateOrder() const override { return 3; }   // after the wardrobe

    bool isOpen() const { return open_; }
    bool renaming() const { return keyboard_ != nullptr; }
    void Open();
    void Close();
    void ShowTab(bool closet);
    // Keeps the current outfit as a new look (its picture at the end of this frame).
    void SaveLook();
    bool WearLook(size_t index);
    bool WearClosetItem(const ItemRef& ref);
    void AskDelete(size_t index);
    void ConfirmDelete(bool yes);

    eng::Json dumpState() const;
    eng::Json storeJson() const;
    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);

private:
    // Puts the holder at the right screen edge (start, and after a resize).
    void pinToRightEdge();
    int pinnedWidth_ = -1, pinnedHeight_ = -1;
    static eng::Sequence SaveLookSequence(LooksPanel* self);
    std::string writePicture();
    std::filesystem::path folder() const;
    void pointer();
    void onRelease(const std::string& name);
    void renameStep();
    void refresh();
    void showLooks();
    void showCloset();
    int rowCount() const;
    bool closetChanged() const;
    eng::TexturePtr picture(const std::string& file);
    eng::GameObject* find(const std::string& name) const;

    MainClass* main_ = nullptr;
    Wardrobe* wardrobe_ = nullptr;
    eng::GameObject* panel_ = nullptr;
    Outfit::SceneLink mainCamera_;   // "Main Camera", read every frame of a drag
    std::map<std::string, eng::GameObject*, std::less<>> objects_;   // the panel's, by name
    bool open_ = false;
    bool closetTab_ = false;
    int scrollRow_ = 0;
    int confirmIndex_ = -1;
    int renameIndex_ = -1;
    std::shared_ptr<eng::KeyboardSession> keyboard_;
    std::vector<ClosetRow> closetRows_;
    std::vector<struct_ItemDressed> closetOf_;   // the outfit the closet rows were made for
    std::vector<bool> closetShown_;
    std::map<std::string, eng::TexturePtr> pictures_;
    // The press being followed: where, on what, when, and whether it became
    // a drag or a long press.
    struct Press {
        bool down = false;
        float startY = 0;
        int startRow = 0;
        double startTime = 0;
        std::string on;
        bool dragged = false;
        bool longPressed = false;
    } press_;
};
