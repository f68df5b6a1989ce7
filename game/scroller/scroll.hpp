#pragma once
// One row of the item strip: a fixed pool of tiles (copies of the tile
// template, each with a QuadItem) laid out along the scroll axis under the
// row object. The pool is built once, when the row is made; refilling for a
// new category only re-numbers, moves, shows and hides tiles.
//
// Tile names: slot i of row r is "item" + r + "_" + i, for the tile's whole life.
//
// Numbering with several rows (R rows, row r, slot i, column c): the item
// shown by a tile is r + R × c, column-major, so items fill the first column
// top to bottom, then the next column. A fresh fill puts slot i in column i;
// recycling moves a slot to another column and gives it that column's index.
// A tile whose index is at or past the item count is hidden. With one row
// the index is simply the column, and slot i always holds an item congruent
// to i modulo the pool size.
#include <string>
#include <vector>

namespace eng {
class GameObject;
}
class QuadItem;

class Scroll {
public:
    static constexpr int kTileLayer = 8;

    // Builds the pool at once (setPositionInScroll). `rows` is the number of
    // rows of the strip (for the numbering above).
    Scroll(const eng::GameObject* prefab, eng::GameObject* scrollGO, bool vertical, int col, int pool,
           float beetween, int rows = 1);

    const eng::GameObject* item = nullptr;
    eng::GameObject* go_scroll = nullptr;
    std::vector<eng::GameObject*> listScrollItems;

    // Instantiates the pool: every tile on layer 8, under the row, hidden,
    // one step apart (downwards when vertical).
    void setPositionInScroll();
    // Names slot `i`'s tile, gives it the item of column i and puts it at
    // `currentOffset` along the axis.
    void setItem(eng::GameObject* go, int i, float currentOffset);
    // Shows the first tiles for a list of `sizeOfAllItems` items, from the
    // start of the row; hides the rest.
    void resetPosition(int sizeOfAllItems);
    // Restyles / retracts the buy buttons of every tile.
    void setBuyFont(const std::string& font);
    void resetBuyRender();

    // The item index of `column` in this row (r + R × column).
    int indexOf(int column) const { return column_ + rows_ * column; }
    int rowNumber() const { return column_; }
    float step() const { return sizeOfItem_ + sizeOfSpaceBetweenItem_; }
    float sizeOfItem() const { return sizeOfItem_; }
    int sizeOfPool() const { return sizeOfPool_; }
    QuadItem* tile(int slot) const;

    // The tile length along the axis: the template's collider bounds (0 without one).
    static float colliderSize(const eng::GameObject& prefab, bool vertical);

private:
    int sizeOfPool_;
    bool isVertical_;
    float sizeOfSpaceBetweenItem_;
    float sizeOfItem_;
    int column_;
    int rows_;
};
