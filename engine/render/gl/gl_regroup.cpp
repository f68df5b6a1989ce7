/*
 * Cuts the number of draws by moving blended runs back to an earlier run of the same texture. The
 * first pass gives each command a host, itself or an earlier live command, and widens the host's
 * extent as runs join it. If any joined, the second pass lays the dynamic index ranges out host by
 * host and replaces the command list to match, so commands and geometry must be used together
 * afterwards.
 */
#include "engine/render/gl/gl_regroup.hpp"

#include "engine/render/gl/gl_dynamic.hpp"
#include "engine/render/gl/gl_renderer_impl.hpp"

namespace eng {

namespace {

// On an atlas page the page number decides and the textures may differ; they are compared only
// when the page is negative.
bool sameTexture(const DrawCommand& a, const DrawCommand& b) {
    return a.dynamic && b.dynamic && a.blended == b.blended && a.repeat == b.repeat && a.atlasPage == b.atlasPage &&
           (a.atlasPage >= 0 || a.texture == b.texture);
}

bool overlap(Vec2 alo, Vec2 ahi, Vec2 blo, Vec2 bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y;
}

}  // namespace

void BlendedRegrouper::regroup(std::vector<DrawCommand>& commands, DynamicGeometry& geometry, const Mat4& viewProj) {
    const size_t n = commands.size();
    host_.assign(n, 0);
    lo_.assign(n, Vec2(0));
    hi_.assign(n, Vec2(0));
    bounded_.assign(n, false);
    live_.clear();
    bool joined = false;
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& c = commands[i];
        host_[i] = i;
        if (c.dynamic) bounded_[i] = geometry.screenExtent(c.first, c.count, viewProj, lo_[i], hi_[i]);
        if (c.blended && bounded_[i]) {
            // Back over the draws before it until one of its texture, or one it overlaps.
            for (size_t k = live_.size(); k-- > 0;) {
                const size_t at = live_[k];
                if (sameTexture(commands[at], c)) {
                    host_[i] = at;
                    // The host now covers both rectangles, so later runs are tested against
                    // everything drawn with it.
                    lo_[at] = glm::min(lo_[at], lo_[i]);
                    hi_[at] = glm::max(hi_[at], hi_[i]);
                    joined = true;
                    break;
                }
                // Moving c past this draw could change what is on top, so the search ends and c
                // stays its own draw.
                if (!bounded_[at] || overlap(lo_[at], hi_[at], lo_[i], hi_[i])) break;
            }
        }
        if (host_[i] == i) live_.push_back(i);
    }
    if (!joined) return;
    // Each drawn command's indices, then those of the runs joined to it, in order.
    ranges_.clear();
    kept_.clear();
    uint32_t next = 0;
    for (size_t at : live_) {
        DrawCommand c = commands[at];
        if (c.dynamic) {
            c.first = next;
            c.count = 0;
            for (size_t i = at; i < n; ++i)
                if (host_[i] == at) {
                    // With runs (0, 6), (6, 12) and (18, 6), the third joined to the first, the
                    // ranges become 0,6, 18,6, 6,12 and the two draws are (0, 12) and (12, 12).
                    ranges_.insert(ranges_.end(), {commands[i].first, commands[i].count});
                    c.count += commands[i].count;
                    c.magnifiedOnly = c.magnifiedOnly && commands[i].magnifiedOnly;
                }
            next += c.count;
        }
        kept_.push_back(std::move(c));
    }
    geometry.reorder(ranges_);
    commands.swap(kept_);
}

}  // namespace eng
