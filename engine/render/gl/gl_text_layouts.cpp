/*
 * Caches one layout for each text object, keyed by its address, and compares the stored inputs
 * with the current ones to decide whether to lay the text out again.
 */
#include "engine/render/gl/gl_text_layouts.hpp"

namespace eng {
namespace {

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.characterSize == b.characterSize &&
           a.lineSpacing == b.lineSpacing && a.anchor == b.anchor && a.alignment == b.alignment;
}

}  // namespace

const TextLayout& GlTextLayouts::get(FontLibrary& fonts, const TextMesh& t, int64_t frame) {
    // A new entry has null fonts, so the test below fails and the layout is made.
    Entry& e = entries_[&t];
    e.lastUsed = frame;
    if (e.fonts == &fonts && e.text == t.text && sameStyle(e.style, t.style)) return e.layout;
    e.fonts = &fonts;
    e.text = t.text;
    e.style = t.style;
    e.layout = layoutText(fonts, t.text, t.style);
    ++made_;
    return e.layout;
}

void GlTextLayouts::purge(int64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < frame) it = entries_.erase(it);
        else ++it;
    }
}

}  // namespace eng
