// contentcheck CONTENT_DIR NAMES_FILE
// Checks that every name the game looks up, and every name one data file
// gives another, exists in the built content folder. Prints one line per
// missing or wrong thing and exits 1 when there is any, 0 otherwise.
#include <iostream>

#include "tools/contentcheck/catalog_check.hpp"
#include "tools/contentcheck/names_list.hpp"
#include "tools/contentcheck/scene_resources.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: contentcheck CONTENT_DIR NAMES_FILE\n";
        return 2;
    }
    cc::Report report;
    cc::ContentFiles files(argv[1]);
    auto namesText = cc::ContentFiles::read(argv[2]);
    if (!namesText) {
        std::cerr << "contentcheck: cannot read the names list " << argv[2] << "\n";
        return 2;
    }
    auto entries = cc::parseNamesList(*namesText, report);

    cc::DataCheckSettings settings;
    std::string scenePath;
    for (auto& e : entries) {
        if (e.args.empty()) continue;
        if (e.kind == "scene") scenePath = e.args[0];
        if (e.kind == "body") settings.body = e.args[0];
        if (e.kind == "controller") settings.controller = e.args[0];
        if (e.kind == "part") settings.bodyParts.push_back(e.args[0]);
    }
    if (scenePath.empty()) {
        std::cerr << "contentcheck: the names list names no \"scene:\"\n";
        return 2;
    }
    cc::SceneTree scene(files, report);
    if (scene.load(scenePath)) {
        cc::checkNames(entries, scene, files, report);
        cc::checkData(scene, files, settings, report);
        cc::checkSceneResources(scene, files, report);
    }
    report.print(std::cout);
    if (!report.ok()) {
        std::cout << "contentcheck: " << report.count() << " problem(s) in " << argv[1] << "\n";
        return 1;
    }
    std::cout << "contentcheck: " << entries.size() << " names and the data files check out in " << argv[1] << "\n";
    return 0;
}
