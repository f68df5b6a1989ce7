#pragma once
// One small picture per catalog item, drawn in the item's colour and fabric.
#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/image.hpp"
#include "tools/contentgen/models.hpp"

namespace cg {

struct CatalogItem {
    std::string thumbnail;   // with its extension, as in the catalog
    std::string model;
    std::string texture;
    int layer = 0;
    vec3 color{1};
    int tiling = 1;
};

// The items of XML/FinishSingleApp1.xml; false (with the reason) when the
// file cannot be read or an item lacks an attribute thumbnails need.
bool readCatalog(const std::string& path, std::vector<CatalogItem>& items, std::string& error);

struct TextureBank {
    std::map<std::string, Image> fabrics;    // GenTextures/ names
    std::map<std::string, Image> cosmetics;  // SminkaTexture/ names
    Image face;
};

// A size x size picture of the item centred on its backdrop: clothes, bags
// and shoes alone; hair, hats, glasses, earrings, necklaces and belts worn by
// her (body, face, default long hair or a bun where earrings must show, a
// tank top, trousers under a belt, all from `models`); make-up, eyes and skin
// on her own face and body. Rendered at twice the size and reduced.
Image renderThumbnail(const CatalogItem& item, const Body& body, const ModelSet& models, const TextureBank& tex,
                      int size);

// The backdrop the thumbnails of a layer are drawn on.
Image thumbnailBackdrop(int size, int layer);

// The thumbnail's resource name: its file name without the four-character
// extension.
std::string thumbnailResource(const std::string& thumbnail);

}  // namespace cg
