#pragma once
// A sampled cloth panel: a grid of points, (nu + 1) per row and (nv + 1)
// rows, turned into triangles with normals smoothed over the whole panel
// (across the u seam of closed panels) and texture coordinates measured
// along the cloth in metres, so a print keeps its proportions however wide
// the panel flares. Cells marked hidden (cloth inside other cloth) are
// neither drawn nor counted in the shading.
#include <functional>
#include <vector>

#include "tools/contentgen/body_warp.hpp"
#include "tools/contentgen/mesh.hpp"

namespace cg {

struct ClothGrid {
    int nu = 0, nv = 0;        // cells across and along
    bool closedU = true;       // column nu is column 0
    std::vector<vec3> p;       // row-major, row j holds columns 0..nu; row 0 is the top
    int frontColumn = 0;       // where texture u is 0 (the middle of the front)
    float texPerMetre = 2.f;   // texture repeats per metre of cloth
    const FigureWarp* measuredIn = nullptr;   // metres measured after this map (where the panel ends up)
    int slot = 0;
    std::function<bool(int i, int j)> hidden;   // cell (i, j): i < nu, j < nv
    std::function<int(int i, int j)> tag;

    vec3& at(int i, int j) { return p[size_t(j) * (nu + 1) + i]; }
    const vec3& at(int i, int j) const { return p[size_t(j) * (nu + 1) + i]; }
    void resize(int cellsU, int cellsV) {
        nu = cellsU;
        nv = cellsV;
        p.assign(size_t(nu + 1) * (nv + 1), vec3(0));
    }
};

// Adds the panel's visible cells, facing away from the panel's centroid.
void addClothGrid(Mesh& mesh, const ClothGrid& g);

// Cloth texture coordinates of every grid point: u along each row from the
// front column, v down each column from minus row 0's height, both in
// metres times texPerMetre (measured after `measuredIn` when set, so a
// print keeps its proportions on the figure as shipped). Row 0 is the
// panel's top edge.
std::vector<vec2> clothUv(const ClothGrid& g);

}  // namespace cg
