/*
 * Changes a label's character size, and where asked its line breaks, until the text fits the box
 * collider on the same object. AdjustFontSize cuts the text into units, lets the first one set the
 * size, and has placeUnit add the rest one at a time. The label itself is the working buffer: a
 * trial layout is written into it, measured, and then kept or put back. A single Fitter carries
 * the label, the box and the step budget through the whole call.
 */
#include "game/localisation/text_mesh_extensions.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/text/rtl_shaper.hpp"

namespace {

// One call's working state: the label, its box, and a budget of steps so
// that no box (however small) can keep a loop going for ever.
class Fitter {
public:
    Fitter(eng::TextMesh& text, eng::Vec2 box) : text_(text), box_(box) {}

    eng::Vec2 size() const { return text_.localSize() * text_.style.characterSize; }
    bool fits() const {
        const eng::Vec2 r = size();
        return r.x <= box_.x && r.y <= box_.y;
    }
    // Text that exactly matches the box passes fits() but not this stricter test, which decides
    // whether a joined line is kept.
    bool fitsStrictly() const {
        const eng::Vec2 r = size();
        return r.x < box_.x && r.y < box_.y;
    }
    bool tooWideAndTooTall() const {
        const eng::Vec2 r = size();
        return r.x > box_.x && r.y > box_.y;
    }
    // Tests the size one step ahead, so growing stops before the box is reached. With ample
    // height, a box 100 wide and a text 80 wide, the width goes 80, 88, 96.8 and stops there, as
    // 106.48 would not fit.
    bool hasRoomToGrow() const {
        const eng::Vec2 r = size();
        return r.x * TextMeshExtensions::kGrow < box_.x && r.y * TextMeshExtensions::kGrow < box_.y;
    }
    // False once the budget is spent (logged once per call).
    bool step() {
        // The count is shared by the loops of one call and not restarted for a new unit. Callers
        // test their own condition first, so a loop that has settled uses no step.
        if (++steps_ <= TextMeshExtensions::kMaxSteps) return true;
        if (steps_ == TextMeshExtensions::kMaxSteps + 1)
            eng::Log::error("AdjustFontSize: \"" + text_.gameObject().name() + "\" did not settle in " +
                            std::to_string(TextMeshExtensions::kMaxSteps) + " steps; left at character size " +
                            std::to_string(text_.style.characterSize));
        return false;
    }
    void scale(float f) { text_.style.characterSize *= f; }
    void grow() {
        while (hasRoomToGrow() && step()) scale(TextMeshExtensions::kGrow);
    }
    // The condition decides what counts as done. With tooWideAndTooTall one fitting side is
    // enough: in a box of 100 by 20, a text of 120 by 22 becomes 108 by 19.8 and stays wider than
    // the box. With overflows both sides must fit.
    void shrinkWhile(bool (Fitter::*condition)() const) {
        while ((this->*condition)() && step()) scale(TextMeshExtensions::kShrink);
    }
    bool overflows() const { return !fits(); }
    bool exhausted() const { return steps_ > TextMeshExtensions::kMaxSteps; }
    const std::string& text() const { return text_.text; }
    void setText(std::string s) { text_.text = std::move(s); }

private:
    eng::TextMesh& text_;
    eng::Vec2 box_;
    int steps_ = 0;
};

// Only the space character separates words; a line break stays inside its unit. Two spaces in a
// row give an empty unit between them, so joining with single spaces restores the original text.
std::vector<std::string> splitUnits(const std::string& text, bool hasWhiteSpaces) {
    std::vector<std::string> units;
    if (!hasWhiteSpaces) {
        // One unit per character (a whole UTF-8 sequence, never half of one).
        for (size_t i = 0; i < text.size(); ++i) {
            // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so they are added to the
            // current unit: C3 A9 makes one unit, not two. The empty() test gives a stray
            // continuation byte at the very start a unit to go into.
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || units.empty()) units.emplace_back();
            units.back().push_back(text[i]);
        }
        return units;
    }
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(' ', begin);
        units.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return units;
        begin = end + 1;
    }
}

std::string reversedLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    std::string out;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it != lines.rbegin()) out += '\n';
        out += *it;
    }
    return out;
}

int lineBreaks(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Adds unit `w` after the current text and repairs until it fits.
void placeUnit(Fitter& f, const std::string& w, const std::string& sep, bool& joined) {
    // Counted before the new break is added, so k points at the break before the newest one. For
    // "A\nB" plus C, k is 1 and the first trial is "A B\nC".
    int k = lineBreaks(f.text());
    // A copy is needed because text() refers to the label's own string, which setText()
    // overwrites.
    const std::string cur = f.text();
    if (joined) {
        f.setText(cur + sep + w);
        if (f.fits()) return;
    }
    // Starts again from cur, which drops the failed attempt to put the unit on the same line.
    f.setText(cur + "\n" + w);
    while (f.overflows() && f.step()) {
        const std::string saved = f.text();
        // With k at 0 nothing is replaced, so the first round for a second unit only shrinks; the
        // next round has k at 1 and tries the join.
        f.setText(TextMeshExtensions::ReplaceNextOccurence(saved, "\n", sep, k));
        if (f.fitsStrictly()) {
            joined = true;
            return;
        }
        // Must be taken from the joined trial, before the saved text is put back. With two or more
        // breaks this keeps k on the break before the newest; with a single break k alternates
        // between 0 and 1.
        k = lineBreaks(f.text());
        f.scale(TextMeshExtensions::kRowShrink);
        f.setText(saved);
    }
}

}  // namespace

void TextMeshExtensions::AdjustFontSize(eng::GameObject* toAdjust, bool rowSplit, bool hasWhiteSpaces) {
    auto* text = toAdjust ? toAdjust->getComponent<eng::TextMesh>() : nullptr;
    if (text) AdjustFontSize(*text, rowSplit, hasWhiteSpaces);
}

void TextMeshExtensions::AdjustFontSize(eng::TextMesh& toAdjust, bool rowSplit, bool hasWhiteSpaces) {
    const auto* collider = toAdjust.gameObject().getComponent<eng::BoxCollider>();
    if (!collider || toAdjust.text.empty()) return;
    // The collider's size may be negative on an axis; only its extent matters here.
    const eng::Vec2 box(std::abs(collider->size.x), std::abs(collider->size.y));
    if (box.x <= 0 || box.y <= 0) return;

    Fitter f(toAdjust, box);
    // Kept apart because the label's text is rebuilt unit by unit below, while the split and the
    // right-to-left test need the original.
    const std::string whole = f.text();
    f.grow();
    if (!rowSplit) return f.shrinkWhile(&Fitter::tooWideAndTooTall);

    const std::vector<std::string> units = splitUnits(whole, hasWhiteSpaces);
    // Nothing can be wrapped, so both sides have to fit by shrinking alone.
    if (units.size() == 1) return f.shrinkWhile(&Fitter::overflows);

    const std::string sep = hasWhiteSpaces ? " " : "";
    f.setText(units[0]);
    // This can only enlarge. A first unit that is already too big stays so until placeUnit shrinks
    // it together with the second.
    f.grow();
    bool joined = false;
    for (size_t i = 1; i < units.size() && !f.exhausted(); ++i) placeUnit(f, units[i], sep, joined);
    // Shaped right-to-left text is in visual order: its first words are the
    // last units, so the lines made here come out bottom-up. Reversed, they
    // read top-down; each line's width, and so the fit, is unchanged.
    if (whole.find('\n') == std::string::npos && eng::hasRightToLeft(whole)) f.setText(reversedLines(f.text()));
}

// Each search starts one byte after the previous match, which is also why position 0 is passed
// over. In "a\nb\nc" the second line break is found at 3.
int TextMeshExtensions::IndexOfOccurence(std::string_view s, std::string_view match, int occurence) {
    if (occurence < 1) return -1;
    size_t index = 0;
    for (int i = 1; i <= occurence; ++i) {
        index = s.find(match, index + 1);
        if (index == std::string_view::npos) return -1;
    }
    return static_cast<int>(index);
}

std::string TextMeshExtensions::ReplaceNextOccurence(const std::string& Source, std::string_view Find,
                                                     std::string_view Replace, int n) {
    const int at = IndexOfOccurence(Source, Find, n);
    // The unchanged result is relied on by placeUnit, which passes n = 0 when there is no earlier
    // break.
    if (at < 0) return Source;
    std::string out = Source.substr(0, static_cast<size_t>(at));
    out += Replace;
    out += Source.substr(static_cast<size_t>(at) + Find.size());
    return out;
}
