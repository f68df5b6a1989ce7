#pragma once
// The item strip, on "scroll_Camera" (which also carries the camera that
// looks at the strip). Scrolling moves this object along its local x (or y
// when isVertical) over tiles that stay put; each row keeps a fixed pool of
// sizePoolOfScroll tiles that is moved and re-numbered one column per frame
// as the offset passes column boundaries, so nothing is made or destroyed
// while scrolling and a frame costs the same for 10 items or 100,000.
//
// Terms: step = sizeOfItem + sizeOfSpaceBetweenItem; offset = local x (local
// y when vertical); column at the offset = offset / step truncated toward
// zero (offset negated first when vertical); R = number of rows. Item
// numbering with several rows: see Scroll (index = row + R × column).
//
// After a resize (a window resized, a phone turned) the rows move with the
// screen's right edge as start placed them, and drags convert pixels with
// the new screen height, before the four phases run.
//
// Frame step (update, after the input gate), four phases in this order:
//  1. input through the gate: press on a tile remembers it (clickedOn); hold
//     computes force = pointer movement / aspectRatio (world units per frame),
//     holds the strip while the pointer stays on the pressed tile, and once
//     it leaves forgets the tile and retracts every buy button; release on
//     the pressed tile raises OnClicked with the tile's Index.
//  2. spring-back, only while no press that began on a tile is down: toward
//     the nearer end of the range at 5 × the distance per second, force = 0.
//  3. momentum, unless |force| < 0.00001, the strip is held, or no tile press
//     was made: move by force × forcePower (× frame time when vertical) while
//     the next offset stays within endOffset of the range; force × 0.92.
//  4. recycling (only when 3 did not stop): at most one column per frame.
//
// While the pointer of a press that began on a tile is over a tile, the
// model view's RotateGirl.isRotateDoll is cleared so the same drag does not
// turn the model. A press that does not hit a tile neither scrolls nor taps.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/scroller/click_action.hpp"
#include "game/scroller/item_strip.hpp"
#include "game/scroller/scroll.hpp"

namespace eng {
class Camera;
class ComponentTypes;
class LoadContext;
}

class HorizontalMultyScroll : public eng::ComponentOf<HorizontalMultyScroll>, public ItemStrip {
public:
    static constexpr const char* kTypeName = "HorizontalMultyScroll";
    static constexpr uint32_t kTileMask = 1u << Scroll::kTileLayer;   // 256
    static constexpr float kRayDistance = 500;
    static constexpr float kVisibleLength = 5.6f;   // world units of strip on screen
    static constexpr float kDecay = 0.92f;
    static constexpr float kRestForce = 0.00001f;
    static constexpr float kSpringRate = 5;
    static constexpr float kRowRightMargin = 0.34f;   // rows start this far left of the screen's right edge

    // Raised with the item index of a tapped tile, at most once per frame.
    static ClickEvent OnClicked;

    // Scene settings (JSON keys of the same names; objects as paths).
    eng::GameObject* go_scrollHolder = nullptr;   // the strip's holder ("anim_scrollHolder")
    eng::GameObject* prefabItem = nullptr;        // tile template: collider + QuadItem
    std::vector<eng::GameObject*> listScrollsGameObject;   // row objects, row 0 first
    bool isVertical = false;
    int sizePoolOfScroll = 30;
    float sizeOfSpaceBetweenItem = 0.05f;
    float sizeOfItem = 0;          // computed at start
    float maxOffset = 0;           // computed
    float aspectRatio = 0;         // computed: screen pixels per world unit
    float force = 0;
    float forcePower = 15;
    int sizeOfAllItems = 50;

    // Column count for an item count (and the offset range).
    int NumberOfItem() const { return numberOfItem; }
    void setNumberOfItem(int n);

    // Refills the strip for `sizeOfList` items (timed sequence "setScroll").
    // Rows shorter than the view are moved along the scroll axis so that
    // their tiles sit in the middle of it (offsets and tile positions within
    // the rows stay as they are).
    static eng::Sequence setScroll(HorizontalMultyScroll* self, int sizeOfList);
    void startSetScroll(int sizeOfList) override;
    bool isSetScrollRunning() const override { return isSequenceRunning("setScroll"); }
    void resetBuyRendererInScrolls() override;
    eng::GameObject* scrollHolder() const override { return go_scrollHolder; }
    ClickEvent& onClicked() override { return OnClicked; }
    void setBuyFont(const std::string& tempFont);
    // Name of the tile under screen point `v` (pixels), "" for none or for a
    // point beyond either end of the scroll camera's viewport along the axis.
    std::string RaycastFunct(const eng::Vec3& v) const;

    void start() override;
    void update() override;

    // Read-outs (tests, dump).
    float offset() const;
    float minOffsetValue() const { return minOffset; }
    float endOffsetValue() const { return endOffset; }
    float step() const { return sizeOfItem + sizeOfSpaceBetweenItem; }
    int columnAt(float offsetValue) const;
    int currentIndexValue() const { return currentIndex; }
    int itemCount() const { return itemCount_; }
    const std::string& clickedOnValue() const { return clickedOn; }
    bool isClickedValue() const { return isClicked; }
    bool isClickedScrollValue() const { return isClickedScroll; }
    bool isClickedUpValue() const { return isClickedUp; }
    const std::vector<Scroll>& rows() const { return listScrollsData; }
    eng::Json dumpState() const;

    const eng::MethodTable* methods() const override;
    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);
    // Clears the tap handlers (a new world).
    static void reset() { OnClicked.clear(); }

private:
    void inputPhase();
    void pressed(float p, const std::string& hit);
    void released(const std::string& hit);
    void held(float p, const std::string& hit);
    void springBackPhase();
    bool momentumPhase();
    void recyclePhase();
    void recycleForward(int k);
    void recycleBackward(int k);
    void moveAlongAxis(float d);
    void placeRows();
    void followScreen();
    // The main camera's world x at the screen's right edge.
    float screenRightX() const;
    void centreShortRows();
    int rowCount() const;
    eng::Camera* mainCamera() const;

    std::vector<Scroll> listScrollsData;
    float endOffset = 1;
    float minOffset = 0;
    float StartY = 0;
    float StartHelp = 0;
    int numberOfItem = 0;
    int currentIndex = 0;
    std::string clickedOn;
    bool isClicked = false;
    bool isClickedScroll = false;
    bool isClickedUp = false;
    eng::GameObject* myTransform = nullptr;
    std::vector<eng::Vec3> rowStarts_;   // each row's local position as placed at start
    int placedWidth_ = -1, placedHeight_ = -1;   // the screen the rows were placed for
    float placedRight_ = 0;                      // its right edge's world x
    int itemCount_ = 0;   // items of the current fill (hides tiles past it with several rows)
};
