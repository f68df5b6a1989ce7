#pragma once
// Fits a label into its box. The box is the collider on the label's own
// object; the label's size is its rendered text block, re-measured after
// every change (real glyph advances). Both are taken in the label's own
// frame: any scale or turn of the parents changes both alike, so the result
// is the one their world bounds give, and a label fits the same while its
// panel is scaled down to nothing (a buy button before it pops out).
//
// AdjustFontSize(label, rowSplit, hasWhiteSpaces):
//   - no collider, a box of zero width or height, or an empty text: nothing.
//   - grow: ×1.1 while the text has more than 10 % room both ways.
//   - rowSplit false: ×0.9 while the text is too wide AND too tall; stop.
//   - one unit (a word, or a character when hasWhiteSpaces is false):
//     ×0.9 while it overflows either way; stop.
//   - several: the first unit alone sets the size (grow again); each further
//     unit goes on a new line (or, once a join has worked, at the end of the
//     line first); while the text overflows, alternately try joining the
//     previous line break (kept only when it fits strictly) and shrink by
//     0.96 with the break kept.
// Shaped right-to-left text (visual order) gets its lines in reading order:
// the line holding its first words on top.
// Every loop is bounded (kMaxSteps): a box that nothing can fit leaves the
// text at the size reached, with one log line.
//
// IndexOfOccurence / ReplaceNextOccurence count occurrences from byte
// position 1 on: a match at position 0 is never counted.
#include <string>
#include <string_view>

namespace eng {
class GameObject;
class TextMesh;
}

struct TextMeshExtensions {
    static constexpr float kGrow = 1.1f;
    static constexpr float kShrink = 0.9f;
    static constexpr float kRowShrink = 0.96f;
    static constexpr int kMaxSteps = 2000;

    static void AdjustFontSize(eng::GameObject* toAdjust, bool rowSplit, bool hasWhiteSpaces);
    static void AdjustFontSize(eng::TextMesh& toAdjust, bool rowSplit, bool hasWhiteSpaces);

    // Byte position of the `occurence`-th match searching from position 1;
    // -1 when there are fewer or `occurence` < 1.
    static int IndexOfOccurence(std::string_view s, std::string_view match, int occurence);
    // `Source` with its `n`-th match (as counted above) replaced; unchanged when there is none.
    static std::string ReplaceNextOccurence(const std::string& Source, std::string_view Find, std::string_view Replace,
                                            int n);
};
