#pragma once
// Blended runs of one texture drawn as one draw where the order allows it:
// a later run joins an earlier one of the same texture and blending when
// nothing drawn between the two overlaps it on screen, as blending order
// only matters where pictures overlap. Interface pictures on two atlas
// pages and the glyph page, interleaved back to front, become a few draws.
//
// Conservative: a run's extent is the rectangle of its vertices as the
// camera projects them (a run with a vertex behind the eye, and any mesh
// draw, is taken to cover everything); touching rectangles count as
// overlapping. The joined runs' indices are copied into their new order.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class DynamicGeometry;
struct DrawCommand;

class BlendedRegrouper {
public:
    // Rewrites `commands` (and the order of `geometry`'s indices) in place.
    void regroup(std::vector<DrawCommand>& commands, DynamicGeometry& geometry, const Mat4& viewProj);

private:
    std::vector<size_t> host_;       // per command: the command it is drawn with
    std::vector<Vec2> lo_, hi_;      // per command: screen extent, joined runs included
    std::vector<bool> bounded_;      // per command: its extent is known
    std::vector<size_t> live_;       // the commands still drawn, in order
    std::vector<uint32_t> ranges_;   // (first, count) pairs in the new order
    std::vector<DrawCommand> kept_;
};

}  // namespace eng
