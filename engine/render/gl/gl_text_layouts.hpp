#pragma once
// Text layouts kept from frame to frame: a text object is laid out again
// only when its text, its style or the font library changes, so drawing
// unchanged text allocates nothing. Glyphs keep their atlas places once
// rasterised, so a kept layout stays right while the library lives.
// Entries of objects not drawn for a while are dropped by purge().
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/text/text_layout.hpp"

namespace eng {

class GlTextLayouts {
public:
    // The layout of `t` drawn with `fonts`; `frame` marks the entry as used.
    const TextLayout& get(FontLibrary& fonts, const TextMesh& t, int64_t frame);
    // Drops entries last used before `frame`.
    void purge(int64_t frame);
    size_t size() const { return entries_.size(); }
    // Layouts made (not taken from an entry) since construction.
    int64_t layoutsMade() const { return made_; }

private:
    struct Entry {
        const FontLibrary* fonts = nullptr;
        std::string text;
        TextStyle style;
        TextLayout layout;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const TextMesh*, Entry> entries_;
    int64_t made_ = 0;
};

}  // namespace eng
