#pragma once
// The figure's proportions as one smooth map of space, applied to the body
// and to everything fitted to it once they are built: the legs lengthened
// between the ankles and the hips, the neck lengthened and the head made
// smaller about the neck, then the whole figure scaled about her soles so
// that the top of her head stays where it was. Below the ankles nothing
// changes but that scale, so the feet keep their shape and the soles stay
// on y = 0. The map is smooth and one-to-one: welded seams stay welded,
// shared normals stay shared and garments stay on the body.
// A default-made warp changes nothing.
#include <nlohmann/json.hpp>

#include "tools/contentgen/mesh.hpp"

namespace cg {

struct FigureProportions {
    float legFrom = 0.10f, legTo = 0.93f;   // the band the legs grow in
    float legGrowth = 0;                    // how much longer they get
    float neckFrom = 1.43f, neckTo = 1.55f; // the band the neck grows in
    float neckGrowth = 0;                   // extra stretch at the band's middle (0.3 = 30 %)
    float headFrom = 1.47f, headTo = 1.56f; // the head's scale blends in over this band
    float headScale = 1;                    // the head's size against the body's
    float headAxisZ = 0.005f;               // the head scales about the vertical line x = 0, z = this
    float top = 0;                          // the height kept for the top of her head (0: no overall scale)
};

class FigureWarp {
public:
    FigureWarp() = default;
    explicit FigureWarp(const FigureProportions& p);
    // From "proportions" of model.json; the identity when it is absent.
    static FigureWarp fromParams(const nlohmann::json& modelParams);

    vec3 point(const vec3& p) const;
    glm::mat3 jacobian(const vec3& p) const;
    // A surface normal at p, carried by the map (the inverse transpose of
    // its Jacobian), unit length; a zero normal stays zero.
    vec3 normal(const vec3& p, const vec3& n) const;
    // The height a point at height y on the body's axis ends at.
    float height(float y) const { return point(vec3(0, y, proportions_.headAxisZ)).y; }
    // Positions and normals of a mesh built on the body.
    void apply(Mesh& m) const;
    // A rigid thing carried at `at` (a bag, in its holder's coordinates):
    // scaled by the map's mean scale there (the cube root of its volume
    // change), so it keeps its shape and its size against her.
    void applyRigid(Mesh& m, const vec3& at) const;
    const FigureProportions& proportions() const { return proportions_; }
    // The overall scale about the soles, with which the feet end up.
    float overallScale() const { return float(scale_); }

private:
    FigureProportions proportions_;
    double scale_ = 1;   // the overall scale about the soles
    glm::dvec3 unscaled(const glm::dvec3& p) const;
};

}  // namespace cg
