// contentgen --source <content dir> --out <built content dir> [--preview <dir>]
// Writes the computed content (models, textures, thumbnails, sounds, clips)
// and copies the committed text content next to it.
#include <cstdio>
#include <string>

#include "tools/contentgen/generate.hpp"

int main(int argc, char** argv) {
    cg::GenerateOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--source") o.source = argv[i + 1];
        else if (k == "--out") o.out = argv[i + 1];
        else if (k == "--preview") o.preview = argv[i + 1];
        else {
            std::fprintf(stderr, "contentgen: unknown option %s\n", k.c_str());
            return 2;
        }
    }
    if (o.source.empty() || o.out.empty()) {
        std::fprintf(stderr, "usage: contentgen --source <content dir> --out <built content dir> [--preview <dir>]\n");
        return 2;
    }
    std::string error;
    if (!cg::generateContent(o, error)) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
