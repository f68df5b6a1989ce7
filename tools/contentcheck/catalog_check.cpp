/*
 * Cross-checks the game's catalogue data against the scene and the content files, and records each
 * finding in a Report as missing or wrong. Reading comes first: the controller's lists, the
 * worn-items lines, the catalogue and the model-parts file are loaded into members. The checks
 * then walk those members and follow every reference into the scene tree or the content files. A
 * data file that can't be read or parsed is reported once, and flags for the catalogue and the
 * model-parts file keep dependent checks from running on empty data. Layer and category numbers
 * are plain list indices throughout, so the order of entries carries meaning.
 */
#include "tools/contentcheck/catalog_check.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "tools/contentcheck/clips.hpp"

namespace cc {

namespace {

// One catalogue entry, reduced to what the later checks need. The layer starts at -1 so that an
// unreadable layerIndex fails the range test in checkItem instead of passing as layer 0. Category
// and position are zero-based and say where the item stood in the XML.
struct Item {
    std::string name, texture, model, thumbnail;
    int layer = -1, release = 0, category = 0, position = 0;
};

// Preference keys of the game other than thumbnails.
const std::set<std::string> kGameKeys = {"dayNotification", "saveTxtDressed000", "choosenLanguage",
                                         "isFirstStart",    "myMoney",           "DailyRewadsLevel",
                                         "LastStartTime",   "LastDailyRewards",  "LastNextTimeOnSale"};

// Attributes whose absence readItem reports by name. An attribute that is present but empty passes
// this test and is left to the number checks.
const char* kItemAttributes[] = {"name",  "layerIndex", "texture",  "model",     "material",   "thumbnail",
                                 "isFree", "price",     "red",      "green",     "blue",       "redDecal",
                                 "greenDecal", "blueDecal", "scaleTiling", "dayNotification"};

// Accepts a whole decimal number followed by blanks or line ends, so "3\r" from a file with
// Windows line ends gives 3, while "3a" and "" are refused. On failure the output keeps its old
// value, which callers rely on for their defaults.
bool parseInt(const std::string& s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    while (end && (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')) ++end;
    if (s.empty() || !end || *end) return false;
    out = int(v);
    return true;
}

// Tells only whether the text is a number; the value is thrown away. Commas are dropped first, so
// "0,5" is tested as "05" and passes. Unlike parseInt it allows nothing after the number, not even
// a blank.
bool parseFloat(const std::string& s) {
    std::string t;
    for (char c : s)
        if (c != ',') t += c;
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    return !t.empty() && end && *end == 0;
}

// Holds what was read from the data files between the reading steps and the checks. It keeps
// references to the scene, files, settings and report, so these must outlive it.
class DataChecker {
public:
    DataChecker(const SceneTree& scene, const ContentFiles& files, const DataCheckSettings& s, Report& r)
        : scene_(scene), files_(files), s_(s), report_(r) {}

    // The four readers must come before the checks: checkItems bounds layers by the worn-items
    // lines and looks models up in the model-parts map. Each check copes by itself with a reader
    // that gave up early, so none of the calls is conditional here.
    void run() {
        readController();
        readDressedLines();
        readCatalog();
        readModels();
        checkItems();
        checkReleases();
        checkModelsFile();
        checkDressed();
        checkLanguages();
    }

private:
    const SceneTree& scene_;
    const ContentFiles& files_;
    const DataCheckSettings& s_;
    Report& report_;

    // Scene paths as the controller lists them. The first two lists are indexed by layer, the
    // buttons by category.
    std::vector<std::string> listGameObject_, listParticles_, buttons_;
    std::string idleClip_;
    // The index in this list is the layer that the line dresses.
    std::vector<std::string> dressed_;
    // Filled in step with hideitems_, so one category number indexes both.
    std::vector<std::vector<Item>> categories_;
    std::vector<std::vector<std::string>> hideitems_;
    // Model name to the body parts it hides.
    std::map<std::string, std::vector<std::string>> models_;
    // Set only after a successful parse. They tell an empty file from one that could not be read,
    // which would otherwise make every lookup in it look like a missing entry.
    bool catalogRead_ = false, modelsRead_ = false;

    // An element that is not a string becomes an empty string instead of being skipped, because
    // dropping it would shift every later index onto the wrong layer or category.
    static std::vector<std::string> strings(const Json& c, const char* key) {
        std::vector<std::string> out;
        if (c.contains(key) && c[key].is_array())
            for (auto& e : c[key]) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
        return out;
    }

    // Copies the lists out of the MainClass component; a missing key leaves its list empty. An
    // empty idle clip name turns off the clip check in checkModelResource.
    void readController() {
        Node* n = scene_.byName(s_.controller, true);
        const Json* mc = n ? n->component("MainClass") : nullptr;
        if (!mc) {
            report_.missing("component MainClass on \"" + s_.controller + "\" (layer checks skipped)");
            return;
        }
        listGameObject_ = strings(*mc, "listGameObject");
        listParticles_ = strings(*mc, "listParticles");
        buttons_ = strings(*mc, "lisCategoryButtons");
        idleClip_ = mc->value("clip", std::string());
    }

    // Finding the file and reading it can each fail, and both end in the same single report.
    // Callers only need to return on an empty result, without reporting again.
    std::optional<std::string> text(const std::string& path, const std::string& what) {
        auto f = files_.text(path);
        auto t = f ? ContentFiles::read(*f) : std::nullopt;
        if (!t) report_.missing(what + " " + path);
        return t;
    }

    // Blank lines are dropped before numbering, so layers and the line numbers in later reports
    // count only lines with content. A trailing carriage return stays on the line; parseInt
    // tolerates it.
    void readDressedLines() {
        auto t = text("XML/DressedItem", "worn-items file");
        if (!t) return;
        std::istringstream in(*t);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line != "\r") dressed_.push_back(line);
    }

    // Categories and items are numbered from zero in document order, the same numbers the
    // worn-items lines use to refer to them. Malformed XML returns before the flag is set, so the
    // catalogue checks are skipped.
    void readCatalog() {
        auto t = text("XML/FinishSingleApp1", "catalog file");
        if (!t) return;
        pugi::xml_document doc;
        if (!doc.load_string(t->c_str())) {
            report_.wrong("catalog file XML/FinishSingleApp1.xml is not well-formed XML");
            return;
        }
        int ci = 0;
        for (auto cat : doc.document_element().children("category")) {
            std::vector<std::string> hide;
            for (auto h : cat.children("hideitem")) hide.push_back(h.attribute("name").as_string());
            std::vector<Item> items;
            for (auto it : cat.children("item")) items.push_back(readItem(it, ci, int(items.size())));
            categories_.push_back(std::move(items));
            hideitems_.push_back(std::move(hide));
            ++ci;
        }
        catalogRead_ = true;
    }

    // Reads one item and checks its attributes' form, reporting problems but still returning the
    // item so that the positions of those after it stay right. An absent attribute reads as an
    // empty string, so a missing price is reported both as missing and as not a number.
    Item readItem(const pugi::xml_node& x, int category, int position) {
        Item it;
        it.category = category;
        it.position = position;
        const std::string where = "catalog category " + std::to_string(category) + " item " + std::to_string(position);
        for (const char* a : kItemAttributes)
            if (!x.attribute(a)) report_.missing(where + ": attribute \"" + a + "\"");
        it.name = x.attribute("name").as_string();
        it.texture = x.attribute("texture").as_string();
        it.model = x.attribute("model").as_string();
        it.thumbnail = x.attribute("thumbnail").as_string();
        if (!parseInt(x.attribute("layerIndex").as_string(), it.layer)) report_.wrong(where + ": layerIndex is not a number");
        // If this fails the release stays 0, and the item counts as one available from the start.
        if (!parseInt(x.attribute("dayNotification").as_string(), it.release))
            report_.wrong(where + ": dayNotification is not a number");
        int n = 0;
        for (const char* a : {"price", "scaleTiling"})
            if (!parseInt(x.attribute(a).as_string(), n)) report_.wrong(where + ": " + a + " is not a number");
        for (const char* a : {"red", "green", "blue", "redDecal", "greenDecal", "blueDecal"})
            if (!parseFloat(x.attribute(a).as_string())) report_.wrong(where + ": " + a + " is not a number");
        // Case and surrounding blanks don't matter: " True " is lowered and trimmed to "true". For
        // a text of blanks only, the first erase empties it and the second then starts at 0, which
        // is valid on an empty string.
        std::string free = x.attribute("isFree").as_string();
        std::transform(free.begin(), free.end(), free.begin(), ::tolower);
        free.erase(0, free.find_first_not_of(" \t"));
        free.erase(free.find_last_not_of(" \t") + 1);
        if (free != "true" && free != "false") report_.wrong(where + ": isFree is neither True nor False");
        return it;
    }

    // A model listed twice is reported, and its parts are added to those of the first entry, so
    // checkModelsFile still looks at both.
    void readModels() {
        auto t = text("XML/Models", "model-parts file");
        if (!t) return;
        pugi::xml_document doc;
        if (!doc.load_string(t->c_str())) {
            report_.wrong("model-parts file XML/Models.xml is not well-formed XML");
            return;
        }
        for (auto m : doc.document_element().children("model")) {
            const std::string name = m.attribute("name").as_string();
            if (name.empty()) report_.missing("Models.xml: a model without \"name\"");
            if (models_.count(name)) report_.wrong("Models.xml: model \"" + name + "\" listed twice");
            auto& parts = models_[name];
            for (auto p : m.children("partToHide")) parts.push_back(p.attribute("name").as_string());
        }
        modelsRead_ = true;
    }

    // Layers 9 to 11 have no model resource of their own and share camera preset 0.
    static bool cosmetic(int layer) { return layer >= 9 && layer <= 11; }

    // Checks that a list has an entry at this index, that its path leads to a scene object, and,
    // if a component is given, that the object carries it. Stops at the first of these that fails.
    // Pass null for the component when the object's existence is enough.
    void needEntry(const std::vector<std::string>& list, int index, const std::string& listName,
                   const std::string& who, const char* component) {
        if (index < 0 || index >= int(list.size())) {
            report_.missing("MainClass." + listName + "[" + std::to_string(index) + "] for " + who);
            return;
        }
        Node* n = scene_.byPath(list[index]);
        if (!n) report_.missing("MainClass." + listName + "[" + std::to_string(index) + "] = \"" + list[index] + "\"");
        else if (component && !n->component(component))
            report_.missing(std::string("component ") + component + " on \"" + n->path() + "\" (MainClass." + listName +
                            "[" + std::to_string(index) + "])");
    }

    // Loads the model and checks the structure its layer calls for; without the resource the
    // remaining tests have nothing to look at.
    void checkModelResource(const Item& it, const std::string& who) {
        auto tree = scene_.loadModel("FBX/" + it.model);
        if (!tree) {
            report_.missing("model resource FBX/" + it.model + " for " + who);
            return;
        }
        // A bag carries its mesh on the root, so its material slots are looked at there; other
        // models carry it on a named child.
        if (it.layer == 4) {
            if (tree->materialSlots == 0) report_.missing("a mesh on the root of bag FBX/" + it.model);
        } else {
            // The child is named after the model without its two-character prefix:
            // "5_GEO_Cipele01" needs "GEO_Cipele01". A left and right pair, "GEO_Cipele01_L" and
            // "GEO_Cipele01_R", serves as well, but both halves must exist.
            const std::string mesh = it.model.size() > 2 ? it.model.substr(2) : std::string();
            if (!tree->child(mesh) && !(tree->child(mesh + "_L") && tree->child(mesh + "_R")))
                report_.missing("child \"" + mesh + "\" (or \"" + mesh + "_L\" and \"" + mesh + "_R\") of FBX/" + it.model);
        }
        // Garments sway with her; a bag hangs from a holder that sways for it.
        if (it.layer != 4 && !idleClip_.empty() && std::find(tree->modelClips.begin(), tree->modelClips.end(), idleClip_) ==
                                      tree->modelClips.end())
            report_.missing("clip \"" + idleClip_ + "\" in FBX/" + it.model);
        if (modelsRead_ && !models_.count(it.model)) report_.missing("Models.xml entry for model " + it.model);
    }

    // An empty texture name is allowed, and layer 11 is not checked at all. Layers 9 and 10 look
    // in a different folder from the rest.
    void checkTextures(const Item& it, const std::string& who) {
        if (it.layer == 11 || it.texture.empty()) return;
        const std::string folder = (it.layer == 9 || it.layer == 10) ? "SminkaTexture/" : "GenTextures/";
        if (!files_.texture(folder + it.texture)) report_.missing("texture " + folder + it.texture + " for " + who);
    }

    // The name must have at least one character before a dot and three more, so "a.png" passes and
    // gives the material "ThumbMaterial/a". A malformed name returns before entering the seen set
    // and takes no part in the later key comparisons.
    void checkThumbnail(const Item& it, const std::string& who, std::set<std::string>& seen) {
        const std::string& t = it.thumbnail;
        if (t.size() <= 4 || t[t.size() - 4] != '.') {
            report_.wrong(who + ": thumbnail \"" + t + "\" has no 3-letter extension");
            return;
        }
        if (!seen.insert(t).second) report_.wrong(who + ": thumbnail \"" + t + "\" used twice");
        if (kGameKeys.count(t)) report_.wrong(who + ": thumbnail \"" + t + "\" equals a preference key of the game");
        const std::string mat = "ThumbMaterial/" + t.substr(0, t.size() - 4);
        if (!files_.material(mat)) report_.missing("thumbnail material " + mat + " for " + who);
    }

    void checkItems() {
        if (!catalogRead_) return;
        // A shortage is reported once here; the loop below stops at the shorter list so that it
        // doesn't report each absent button again. Spare buttons are accepted.
        if (categories_.size() > buttons_.size())
            report_.missing("category buttons: MainClass.lisCategoryButtons has " + std::to_string(buttons_.size()) +
                            " for " + std::to_string(categories_.size()) + " categories");
        for (size_t c = 0; c < buttons_.size() && c < categories_.size(); ++c) needEntry(buttons_, int(c), "lisCategoryButtons", "category " + std::to_string(c), nullptr);
        // One set for the whole catalogue, since a thumbnail name must be unique across
        // categories, not just within its own.
        std::set<std::string> thumbs;
        for (size_t c = 0; c < categories_.size(); ++c) {
            for (auto& h : hideitems_[c]) {
                const size_t u = h.find('_');
                int layer = -1;
                // The layer is the text between the first and second underscore: in "x_4_y" they
                // stand at 1 and 3, giving the one character "4". Without a second underscore the
                // length wraps to a huge value and substr takes the rest of the text.
                if (u == std::string::npos || !parseInt(h.substr(u + 1, h.find('_', u + 1) - u - 1), layer))
                    report_.wrong("catalog category " + std::to_string(c) + ": hideitem \"" + h + "\" has no layer number");
                else needEntry(listGameObject_, layer, "listGameObject", "hideitem " + h, nullptr);
            }
            for (auto& it : categories_[c]) checkItem(it, thumbs);
        }
        // Runs after all items are in, because the name that clashes may come from a later
        // category: "a.png" collides with a thumbnail called "newa.png".
        for (auto& t : thumbs)
            if (thumbs.count("new" + t)) report_.wrong("thumbnail \"new" + t + "\" equals the new-badge key of \"" + t + "\"");
    }

    // The layer is tested first because the later checks use it as an index; an item that fails,
    // including one with the default -1, gets only its thumbnail checked.
    void checkItem(const Item& it, std::set<std::string>& thumbs) {
        const std::string who = "item \"" + it.name + "\" (category " + std::to_string(it.category) + " item " +
                                std::to_string(it.position) + ")";
        checkThumbnail(it, who, thumbs);
        const int L = it.layer;
        if (L < 0 || L >= int(dressed_.size())) {
            report_.missing("line " + std::to_string(L + 1) + " of XML/DressedItem.txt for layer " + std::to_string(L) + " of " + who);
            return;
        }
        needEntry(listGameObject_, L, "listGameObject", who, nullptr);
        needEntry(listParticles_, L, "listParticles", who, "ParticleEmitter");
        // Some layers need more emitters than their own: 1 also needs 0, and 3 also needs 0 and 2.
        // Layers not named here add nothing to the check above.
        std::vector<int> emitters;
        if (L == 1) emitters = {1, 0};
        else if (L == 3) emitters = {3, 0, 2};
        else if (L == 2 || L == 5 || L == 6 || L == 7) emitters = {L};
        for (int e : emitters) needEntry(listParticles_, e, "listParticles", who, "ParticleEmitter");
        // Cosmetic layers use preset 0, so layer 10 needs preset 0, not 10. Layer 3 is exempt from
        // the preset check.
        const int preset = cosmetic(L) ? 0 : L;
        if (L != 3 && (preset < 0 || preset >= s_.cameraPresets))
            report_.missing("camera preset " + std::to_string(preset) + " for " + who);
        if (it.release < 0 || it.release > s_.releases)
            report_.wrong(who + ": release " + std::to_string(it.release) + " outside 0 to " + std::to_string(s_.releases));
        if (!cosmetic(L)) checkModelResource(it, who);
        checkTextures(it, who);
    }

    // Within a category releases must not go down, and over the whole catalogue each release from
    // 1 up needs enough items to fill the gifts card. Release 0 has no minimum.
    void checkReleases() {
        if (!catalogRead_) return;
        std::map<int, int> perRelease;
        for (size_t c = 0; c < categories_.size(); ++c) {
            int last = 0;
            for (auto& it : categories_[c]) {
                if (it.release < last)
                    report_.wrong("catalog category " + std::to_string(c) + " item " + std::to_string(it.position) +
                                  ": release " + std::to_string(it.release) + " after release " + std::to_string(last));
                // Keeps the highest release so far, so one early item can flag several: releases
                // 0, 2, 1, 1 give two reports, both against release 2.
                last = std::max(last, it.release);
                ++perRelease[it.release];
            }
        }
        // The map's index operator yields 0 for a release that no item has, so an absent release
        // is reported like a thin one.
        for (int r = 1; r <= s_.releases; ++r)
            if (perRelease[r] < s_.cardThumbnails)
                report_.missing(std::to_string(s_.cardThumbnails) + " items of release " + std::to_string(r) +
                                " for the gifts card (it has " + std::to_string(perRelease[r]) + ")");
    }

    // Names starting with "empty" stand for objects in the scene and are looked up there; the
    // others must exist as model files. Without the body object the part names are still checked
    // against the settings, and only the search under the body is left out.
    void checkModelsFile() {
        if (!modelsRead_) return;
        Node* body = scene_.lookup(s_.body);
        if (!body) report_.missing("body object \"" + s_.body + "\" (body-part checks skipped)");
        for (auto& [name, parts] : models_) {
            const bool placeholder = name.rfind("empty", 0) == 0;
            if (placeholder ? !scene_.byName(name, true) : !files_.model("FBX/" + name))
                report_.missing((placeholder ? "placeholder object " : "model resource FBX/") + name +
                                " (listed in Models.xml)");
            for (auto& p : parts) {
                if (std::find(s_.bodyParts.begin(), s_.bodyParts.end(), p) == s_.bodyParts.end())
                    report_.wrong("Models.xml model " + name + ": \"" + p + "\" is not a body part");
                else if (body && !body->child(p))
                    report_.missing("body part \"" + p + "\" under \"" + body->path() + "\" (model " + name + ")");
            }
        }
    }

    // Each line must name a release-0 item of the catalogue that lies on the layer given by the
    // line's own index, or "null" for nothing worn.
    void checkDressed() {
        if (!catalogRead_) return;
        for (size_t line = 0; line < dressed_.size(); ++line) {
            const std::string& l = dressed_[line];
            const std::string where = "XML/DressedItem.txt line " + std::to_string(line + 1);
            const size_t sep = l.find("###");
            int cat = 0, pos = 0;
            // For "item_3###2" the separator is at 6, so the category text starts at 9 and reads
            // 2; the name before it gives position 3. A further "###" would end the category text;
            // without one it runs to the end of the line.
            if (sep == std::string::npos || !parseInt(l.substr(sep + 3, l.find("###", sep + 3) - sep - 3), cat)) {
                report_.wrong(where + ": not name###category");
                continue;
            }
            const std::string name = l.substr(0, sep);
            if (name == "null") continue;
            if (name.rfind("item_", 0) != 0 || !parseInt(name.substr(5), pos)) {
                report_.wrong(where + ": \"" + name + "\" is neither null nor item_<n>");
                continue;
            }
            // The range tests must come first, as the short circuit is what keeps the lookup in
            // the nested lists within bounds.
            if (cat < 0 || cat >= int(categories_.size()) || pos < 0 || pos >= int(categories_[cat].size()) ||
                categories_[cat][pos].release != 0) {
                report_.missing(where + ": no release-0 item " + std::to_string(pos) + " in category " + std::to_string(cat));
                continue;
            }
            if (categories_[cat][pos].layer != int(line))
                report_.wrong(where + ": item is on layer " + std::to_string(categories_[cat][pos].layer));
        }
    }

    // The languages come from the scene: each child of the picker whose name starts with an
    // underscore needs its own file, so a child "_x" needs XML/Language_x. Other children are
    // ignored.
    void checkLanguages() {
        Node* list = scene_.byName(s_.languageList, true);
        if (!list) return;   // the names list reports the missing picker
        for (auto& b : list->children) {
            if (b->name.empty() || b->name[0] != '_') continue;
            const std::string path = "XML/Language" + b->name;
            auto t = text(path, "language file");
            if (!t) continue;
            pugi::xml_document doc;
            if (!doc.load_string(t->c_str())) {
                report_.wrong("language file " + path + " is not well-formed XML");
                continue;
            }
            int n = 0;
            // Only elements count, so comments or stray text under the root can't make up the
            // number. More than 18 is accepted.
            for (auto c : doc.document_element().children())
                if (c.type() == pugi::node_element) ++n;
            if (n < 18) report_.missing("texts in " + path + ": " + std::to_string(n) + " of 18 elements");
        }
    }
};

}  // namespace

// Results come back only through the report, which is added to and not cleared here.
void checkData(const SceneTree& scene, const ContentFiles& files, const DataCheckSettings& settings, Report& report) {
    DataChecker(scene, files, settings, report).run();
}

}  // namespace cc
