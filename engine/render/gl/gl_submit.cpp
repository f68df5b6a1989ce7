// GlRenderer: sorted draw items -> dynamic geometry and draw commands -> GL.
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/gl_renderer_impl.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/text/font_library.hpp"

namespace eng {

namespace {

// A location of -1 means the linked program has no such uniform.
void setColor(GLint loc, const Color& c) {
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}

// A piece extends the last run when the state matches and its indices start where the run ends: a
// run with first 12 and count 6 takes a piece with first 18. On one atlas page the source textures
// may differ; off the atlas they must be the same.
bool joins(const DrawCommand& last, const DrawItem& item, const DynamicPiece& piece) {
    const bool sameTexture =
        last.atlasPage == piece.atlasPage && (piece.atlasPage >= 0 || last.texture == piece.texture);
    return last.dynamic && last.blended == item.blended && sameTexture && last.repeat == piece.repeat &&
           last.first + last.count == piece.first;
}

// Opaque slots of one material, program and model matrix that follow each
// other in the sorted list draw as one.
bool joinsMesh(const DrawCommand& last, const DrawItem& item, const Mat4& model) {
    // The run is a stretch of the sorted list itself, so the item just past its end must be this
    // very one: with itemCount 3, the address of last.item[3] is compared. Any item in between,
    // such as a dynamic one, ends the run.
    if (last.dynamic || last.blended || item.blended || &last.item[last.itemCount] != &item) return false;
    const DrawItem& a = *last.item;
    // The meshes may differ, because drawMeshes() asks merged_ for a joined copy; the matrix must
    // be exactly equal, because the whole run is drawn with one uModel.
    return a.material == item.material && a.program == item.program && a.queue == item.queue && last.model == model;
}

}  // namespace

// Turns one item into pieces of dynamic geometry, moves them onto the atlas where possible, then
// adds each to the last command or starts a new one. An item that yields no pieces adds no
// command.
void GlRenderer::appendDynamic(const DrawItem& item, const CameraView& cv, std::vector<DrawCommand>& out) {
    pieces_.clear();
    DynamicBuilder build(dynamic_, pieces_);
    switch (item.source) {
        case DrawSource::Sprite: build.sprite(static_cast<const SpriteRenderer&>(*item.renderer), item.material); break;
        case DrawSource::Text: {
            if (!textMeasurer_) break;
            const auto& t = static_cast<const TextMesh&>(*item.renderer);
            const TextLayout& layout = t.layout(*textMeasurer_, true);
            build.text(t, item.material, layout, options_.fonts->pages());   // pages after the layout: it may add glyphs
            break;
        }
        case DrawSource::Particles:
            build.particles(static_cast<const ParticleEmitter&>(*item.renderer), item.material, cv.cameraToWorld,
                            particleDot_);
            break;
        case DrawSource::SmallMesh:
            build.smallMesh(static_cast<const MeshRenderer&>(*item.renderer), item.submesh, item.material,
                            smallVertices_, smallIndices_);
            break;
        case DrawSource::Mesh: break;
    }
    // A repeating piece stays off the atlas, where wrapping would run into the neighbouring
    // pictures. One that gets no place, or whose coordinates cannot be remapped, is left as it was
    // built.
    for (DynamicPiece& p : pieces_) {
        // Pieces with no picture draw from a white spot on the atlas, so they join the runs around them.
        if (!p.repeat)
            if (const AtlasPlace* place = atlas_.place(p.texture ? p.texture : whiteSpot_))
                if (dynamic_.remapUvs(p.first, p.count, place->uvMin, place->uvMax)) p.atlasPage = place->page;
        // The last command may come from an earlier item, so runs grow across items as well as
        // within one.
        if (!out.empty() && joins(out.back(), item, p)) {
            out.back().count += p.count;   // same texture and blending: one draw
            // Measured only while the run can still sample level 0 alone.
            if (out.back().magnifiedOnly) out.back().magnifiedOnly = magnifiedOnly(p, cv);
            continue;
        }
        DrawCommand c;
        c.item = &item;
        c.dynamic = true;
        c.blended = item.blended;
        c.texture = p.texture;
        c.repeat = p.repeat;
        c.atlasPage = p.atlasPage;
        c.magnifiedOnly = magnifiedOnly(p, cv);
        c.first = p.first;
        c.count = p.count;
        out.push_back(std::move(c));
    }
}

// True when no pixel of the piece spans more than one texel of what it
// samples (its atlas page, or its own texture).
bool GlRenderer::magnifiedOnly(const DynamicPiece& piece, const CameraView& cv) const {
    // Past this, trilinear filtering would mix in the next level by about 1/7000: no 8-bit pixel changes.
    constexpr float kMostTexelsPerPixel = 1.0001f;
    Vec2 texels(1.0f);   // the white texture
    if (piece.atlasPage >= 0) texels = Vec2(static_cast<float>(GlTextureAtlas::kPageSize));
    else if (piece.texture) texels = Vec2(static_cast<float>(piece.texture->width()), static_cast<float>(piece.texture->height()));
    // A picture 64 texels wide drawn across 128 pixels takes 0.5 texels a pixel and passes; across
    // 32 pixels it takes 2 and fails.
    return dynamic_.texelsPerPixel(piece.first, piece.count, cv.viewProj, cv.viewport, texels) <= kMostTexelsPerPixel;
}

// Fills `out` in list order. The commands keep pointers into `items`, so that vector must stay
// alive and unchanged until they have been executed. The dynamic buffer is cleared once here and
// shared by all the runs, which refer to it by index range.
void GlRenderer::buildCommands(const std::vector<DrawItem>& items, const CameraView& cv, std::vector<DrawCommand>& out) {
    dynamic_.clear();
    out.clear();
    for (const DrawItem& item : items) {
        if (item.source != DrawSource::Mesh) {
            appendDynamic(item, cv, out);
            continue;
        }
        const Mat4 model = item.renderer->gameObject().localToWorld();
        if (!out.empty() && joinsMesh(out.back(), item, model)) {
            ++out.back().itemCount;
            continue;
        }
        DrawCommand c;
        c.item = &item;
        c.blended = item.blended;
        c.model = model;
        out.push_back(c);
    }
    // Comes last because it takes the finished list and all the dynamic geometry, which execute()
    // uploads afterwards.
    regrouper_.regroup(out, dynamic_, cv.viewProj);
}

void GlRenderer::setCameraUniforms(const GlProgram& p, const CameraView& cv) {
    // The bit is the program's index in programs_, so `p` must be a reference to an element of
    // that array and not a copy: index 2 gives bit 4. GL keeps uniform values with the program, so
    // one upload for each program lasts through an execute().
    const unsigned bit = 1u << static_cast<unsigned>(&p - programs_);
    if (cameraUniformsSet_ & bit) return;
    if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(cv.viewProj));
    if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(cv.view));
    cameraUniformsSet_ |= bit;
}

// One slot drawn from its mesh's copy, or several from their joined copy.
void GlRenderer::drawMeshes(const DrawCommand& c, const CameraView& cv) {
    if (c.itemCount == 1) {
        const auto& r = static_cast<const MeshRenderer&>(*c.item->renderer);
        const GlMesh* mesh = meshes_.get(r.mesh);
        // The cast turns a negative submesh into a huge number, so this one test rejects both ends
        // of the range.
        if (!mesh || static_cast<size_t>(c.item->submesh) >= mesh->submeshes.size()) return;
        drawMesh(*c.item, *mesh, mesh->submeshes[static_cast<size_t>(c.item->submesh)], c.model, cv);
        return;
    }
    slots_.clear();
    for (int i = 0; i < c.itemCount; ++i) {
        const DrawItem& item = c.item[i];
        const auto& r = static_cast<const MeshRenderer&>(*item.renderer);
        // The same filter as in upload(), so both ask merged_ for the same list of slots.
        if (r.mesh && !r.mesh->positions.empty()) slots_.emplace_back(r.mesh, item.submesh);
    }
    // The first item's material and program serve the whole run, since joinsMesh() admits no
    // others.
    if (const GlMesh* mesh = merged_.get(slots_, frames_)) drawMesh(*c.item, *mesh, mesh->submeshes[0], c.model, cv);
}

void GlRenderer::drawMesh(const DrawItem& item, const GlMesh& mesh, GlMesh::Range range, const Mat4& model,
                          const CameraView& cv) {
    if (range.count == 0) return;
    const GlProgram& p = programs_[static_cast<int>(item.program)];
    state_.useProgram(p.id);
    setCameraUniforms(p, cv);

    const Material* m = item.material;
    if (p.mainTex >= 0) state_.bindTexture(0, textures_.get(m ? m->mainTexture() : nullptr), true);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    if (p.normalMatrix >= 0) {
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling:
        // stretching x by 2 multiplies a normal's x by 0.5. The vertex shader restores the length.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(cv.view * model)));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
    }
    setColor(p.color, m ? m->color() : Color{1, 1, 1, 1});
    const Vec2 s = m ? m->mainTextureScale : Vec2(1), o = m ? m->mainTextureOffset : Vec2(0);
    // The shader computes uv * scale + offset, so scale 2 and offset 0.5 take u = 0.25 to 1.0.
    if (p.mainST >= 0) glUniform4f(p.mainST, s.x, s.y, o.x, o.y);
    if (p.decalTex >= 0) {
        const TexturePtr decal = m ? m->getTexture("_DecalTex") : nullptr;
        // Bound even when there is no decal, or unit 1 would still hold the one from an earlier
        // draw. The transparent texture has alpha 0, which makes the shader's mix() keep the base
        // colour.
        state_.bindTexture(1, decal ? textures_.get(decal) : textures_.transparent(), false);
        setColor(p.decalColor, m && m->hasColor("_DecalColor") ? m->getColor("_DecalColor") : Color{1, 1, 1, 1});
    }
    glBindVertexArray(mesh.vao);
    // GL wants the offset in bytes: a range that starts at index 6 starts at byte 24.
    state_.drawTriangles(static_cast<GLsizei>(range.count),
                         reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
}

// The GL copies the commands would draw from, made now; nothing is drawn.
void GlRenderer::upload(const std::vector<DrawCommand>& commands) {
    // Goes through the same caches as execute(), so a later draw of these commands finds its
    // copies already made.
    for (const DrawCommand& c : commands) {
        if (c.dynamic) {
            if (c.atlasPage >= 0) atlas_.page(c.atlasPage);
            else textures_.get(c.texture);
            continue;
        }
        const Material* m = c.item->material;
        if (m) {
            textures_.get(m->mainTexture());
            if (const TexturePtr decal = m->getTexture("_DecalTex")) textures_.get(decal);
        }
        if (c.itemCount == 1) {
            meshes_.get(static_cast<const MeshRenderer&>(*c.item->renderer).mesh);
            continue;
        }
        slots_.clear();
        for (int i = 0; i < c.itemCount; ++i) {
            const auto& r = static_cast<const MeshRenderer&>(*c.item[i].renderer);
            if (r.mesh && !r.mesh->positions.empty()) slots_.emplace_back(r.mesh, c.item[i].submesh);
        }
        merged_.get(slots_, frames_);
    }
}

void GlRenderer::noteDraw(const Camera& camera, const DrawCommand& c, const RenderStats& before) {
    const RenderStats now = state_.stats();
    // An unchanged count means the command drew nothing, for instance because its mesh was missing
    // or its range empty, so it gets no line.
    if (now.drawCalls == before.drawCalls) return;
    const Texture* t = c.dynamic ? c.texture.get() : c.item->texture;
    // A dynamic run names its first item; later items that share its texture joined it.
    std::string line = camera.gameObject().name() + ": " + (c.dynamic ? "run from " : "") +
                       c.item->renderer->gameObject().path();
    if (c.itemCount > 1) line += " and " + std::to_string(c.itemCount - 1) + " more slots joined";
    line += c.atlasPage >= 0 ? " [atlas page " + std::to_string(c.atlasPage) + "]" : " [" + (t ? t->name() : std::string("no texture")) + "]";
    if (c.dynamic && c.magnifiedOnly) line += " level 0";
    if (now.textureBinds > before.textureBinds) line += " +" + std::to_string(now.textureBinds - before.textureBinds) + " bind";
    draws_.push_back(std::move(line));
}

void GlRenderer::execute(const Camera& camera, const std::vector<DrawCommand>& commands, const CameraView& cv) {
    // The matrices belong to this camera, so each program must receive them again on its first use
    // here.
    cameraUniformsSet_ = 0;
    if (dynamic_.indexCount() > 0) dynamic_.upload();
    const GlProgram& dyn = programs_[static_cast<int>(GlProgramKind::Dynamic)];
    for (const DrawCommand& c : commands) {
        const RenderStats before = state_.stats();
        state_.setBlending(c.blended);
        if (!c.dynamic) {
            drawMeshes(c, cv);
            if (recordDraws_) noteDraw(camera, c, before);
            continue;
        }
        state_.useProgram(dyn.id);
        setCameraUniforms(dyn, cv);
        state_.bindTexture(0, c.atlasPage >= 0 ? atlas_.page(c.atlasPage) : textures_.get(c.texture), c.repeat,
                           c.magnifiedOnly);
        // drawMesh() leaves its own vertex array bound, so the dynamic one is bound again before
        // each run.
        dynamic_.bind();
        state_.drawTriangles(static_cast<GLsizei>(c.count),
                             reinterpret_cast<const void*>(static_cast<uintptr_t>(c.first) * sizeof(uint32_t)));
        if (recordDraws_) noteDraw(camera, c, before);
    }
}

}  // namespace eng
