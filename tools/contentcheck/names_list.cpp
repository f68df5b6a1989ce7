/*
 * Turns the text of a names list into entries and tests them against the loaded scene and the
 * content files. parseNamesList does the reading; checkNames then takes the entries in list order
 * through one Checker, whose run picks the test by the entry's kind. Tests on an object first
 * resolve the first argument and stop there, with a report, if that fails. Findings go to the
 * Report and the walk goes on, so one run shows them together. The Checker keeps the body object
 * between entries, so a body entry has to come before its parts.
 */
#include "tools/contentcheck/names_list.hpp"

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/contentcheck/clips.hpp"

namespace cc {

namespace {

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    // A blank string has to leave here: substr with npos as its start would throw.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The result holds at least one element, since an empty text gives one empty string. "a | b" split
// at " | " gives "a" and "b", while "a|b" stays whole because the separator includes its spaces.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t next = s.find(sep, at);
        out.push_back(trim(s.substr(at, next == std::string::npos ? std::string::npos : next - at)));
        if (next == std::string::npos) return out;
        at = next + sep.size();
    }
}

// Material slots count as a renderer even where none of the four components is present.
bool hasAnyRenderer(const Node& n) {
    return n.materialSlots > 0 || n.component("MeshRenderer") || n.component("SpriteRenderer") ||
           n.component("TextMesh") || n.component("ParticleEmitter");
}

// The paths named by a reference setting: a text or a list of texts.
std::vector<std::string> refPaths(const Json& v) {
    std::vector<std::string> out;
    if (v.is_string()) out.push_back(v.get<std::string>());
    // A list entry that isn't text becomes an empty path instead of being dropped, so the indexes
    // in ref's reports still match the positions in the data.
    if (v.is_array())
        for (auto& e : v) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
    return out;
}

struct Checker {
    const SceneTree& scene;
    const ContentFiles& files;
    Report& report;
    // Set by the latest body entry, and null until one has resolved.
    Node* body = nullptr;

    // Report merges findings by their whole text, so the line number in this suffix keeps the same
    // fault from two list lines as two findings.
    std::string where(const NameEntry& e) const { return " (names list line " + std::to_string(e.line) + ")"; }

    // Reports the miss itself, so a caller that gets null just stops and adds no second finding.
    Node* object(const NameEntry& e, size_t i = 0) {
        Node* n = scene.lookup(e.args[i]);
        if (!n) report.missing("scene object \"" + e.args[i] + "\"" + where(e));
        return n;
    }

    bool need(const NameEntry& e, size_t n) {
        if (e.args.size() >= n) return true;
        report.wrong("names list line " + std::to_string(e.line) + ": " + e.kind + " needs " + std::to_string(n) +
                     " arguments");
        return false;
    }

    void component(const NameEntry& e, const std::string& type) {
        if (Node* n = object(e))
            if (!n->component(type))
                report.missing("component " + type + " on \"" + n->path() + "\"" + where(e));
    }

    // Searches the Animation and model clips together with the Animator's. On a name in both, the
    // Animation or model clip is the one examined for the event, because those come first in the
    // joined list.
    void clip(const NameEntry& e, bool withEvent) {
        Node* n = object(e);
        if (!n) return;
        auto clips = animationClips(*n, files, report);
        auto more = animatorClips(*n, files, report);
        clips.insert(clips.end(), more.begin(), more.end());
        const ClipInfo* c = findClip(clips, e.args[1]);
        if (!c) {
            report.missing("clip \"" + e.args[1] + "\" on \"" + n->path() + "\"" + where(e));
            return;
        }
        if (!withEvent) return;
        for (auto& f : c->events)
            if (f == e.args[2]) return;
        report.missing("event " + e.args[2] + " in clip \"" + e.args[1] + "\" on \"" + n->path() + "\"" + where(e));
    }

    void animatorEntry(const NameEntry& e, bool state) {
        Node* n = object(e);
        if (!n) return;
        const Json* a = n->component("Animator");
        if (!a) {
            report.missing("component Animator on \"" + n->path() + "\"" + where(e));
            return;
        }
        // Parameters are looked up as keys of one JSON object, while states are a list of objects
        // compared by their "name".
        if (!state) {
            if (!a->contains("parameters") || !(*a)["parameters"].contains(e.args[1]))
                report.missing("animator parameter \"" + e.args[1] + "\" on \"" + n->path() + "\"" + where(e));
            return;
        }
        for (auto& s : a->value("states", Json::array()))
            if (s.value("name", "") == e.args[1]) return;
        report.missing("animator state \"" + e.args[1] + "\" on \"" + n->path() + "\"" + where(e));
    }

    int axis(const NameEntry& e) {
        const std::string& a = e.args[1];
        // A longer text such as "xy" gives -1 as an unknown letter does. The throw ends this
        // entry's test and is turned into a report by checkNames.
        const int i = a.size() == 1 ? int(std::string("xyz").find(a[0])) : -1;
        if (i < 0) throw std::runtime_error("axis \"" + a + "\" is not x, y or z");
        return i;
    }

    // args[n-2] is an operator (<, <=, >, >=), args[n-1] a number.
    void compare(const NameEntry& e, const std::string& what, float v) {
        // Counting from the back lets entries of different length share this: position has four
        // arguments and clipend six, and both end in operator and number. An unknown operator
        // makes the comparison fail, so it is reported too, and a value that is no number makes
        // stof throw.
        const std::string& op = e.args[e.args.size() - 2];
        const float x = std::stof(e.args.back());
        const bool ok = op == "<" ? v < x : op == "<=" ? v <= x : op == ">" ? v > x : op == ">=" ? v >= x : false;
        if (!ok) report.wrong(what + " is " + std::to_string(v) + ", needs " + op + " " + e.args.back() + where(e));
    }

    // clipend: OBJ | CLIP | PATH | PROPERTY | OP | VALUE ("-" for the object itself)
    void clipValue(const NameEntry& e, bool atEnd) {
        Node* n = object(e);
        if (!n) return;
        // Unlike clip, this leaves the Animator's clips out of the search.
        auto clips = animationClips(*n, files, report);
        const ClipInfo* c = findClip(clips, e.args[1]);
        if (!c) {
            report.missing("clip \"" + e.args[1] + "\" on \"" + n->path() + "\"" + where(e));
            return;
        }
        // Curves on the object itself are stored with an empty path, which the list writes as "-".
        const std::string path = e.args[2] == "-" ? "" : e.args[2];
        auto v = curveValue(*c, path, e.args[3], atEnd);
        if (!v) {
            report.missing("curve " + e.args[3] + (path.empty() ? "" : " of " + path) + " in clip \"" + e.args[1] +
                           "\"" + where(e));
            return;
        }
        compare(e, e.args[3] + " at the " + (atEnd ? "end" : "start") + " of \"" + e.args[1] + "\"", *v);
    }

    void ref(const NameEntry& e) {
        Node* n = object(e);
        if (!n) return;
        const Json* c = n->component(e.args[1]);
        if (!c) {
            report.missing("component " + e.args[1] + " on \"" + n->path() + "\"" + where(e));
            return;
        }
        if (!c->contains(e.args[2])) {
            report.missing("setting " + e.args[2] + " of " + e.args[1] + " on \"" + n->path() + "\"" + where(e));
            return;
        }
        auto paths = refPaths((*c)[e.args[2]]);
        // The fourth argument is the least number of entries and defaults to 1. With 3 asked for
        // and 2 present, the shortage is reported and the 2 paths are still looked up.
        const size_t min = e.args.size() > 3 ? std::stoul(e.args[3]) : 1;
        if (paths.size() < min)
            report.missing(e.args[1] + "." + e.args[2] + " on \"" + n->path() + "\" has " +
                           std::to_string(paths.size()) + " entries, needs " + std::to_string(min) + where(e));
        for (size_t i = 0; i < paths.size(); ++i)
            if (!scene.byPath(paths[i]))
                report.missing(e.args[1] + "." + e.args[2] + "[" + std::to_string(i) + "] = \"" + paths[i] +
                               "\": no such scene object" + where(e));
    }

    // Each kind checks its own argument count beyond the first. A kind that matches no branch is
    // reported, so a misspelt one can't pass unnoticed.
    void run(const NameEntry& e) {
        const std::string& k = e.kind;
        if (!need(e, 1)) return;
        if (k == "find") {
            // A second search that includes hidden objects tells an object that starts hidden,
            // reported as wrong, from one that doesn't exist, reported as missing.
            if (!scene.byName(e.args[0], false)) {
                if (Node* hidden = scene.byName(e.args[0], true))
                    report.wrong("scene object \"" + hidden->path() +
                                 "\" is found by name but starts hidden" + where(e));
                else
                    report.missing("scene object \"" + e.args[0] + "\"" + where(e));
            }
        } else if (k == "object" || k == "path") {
            object(e);
        } else if (k == "child") {
            if (!need(e, 2)) return;
            if (Node* n = object(e))
                if (!n->child(e.args[1]))
                    report.missing("child \"" + e.args[1] + "\" of \"" + n->path() + "\"" + where(e));
        } else if (k == "tag") {
            // One active object with the tag is enough; a tagged object under an inactive parent
            // doesn't count.
            for (Node* n : scene.all())
                if (n->tag == e.args[0] && n->activeInHierarchy()) return;
            report.missing("an active object with tag \"" + e.args[0] + "\"" + where(e));
        } else if (k == "component") {
            if (need(e, 2)) component(e, e.args[1]);
        } else if (k == "awaits") {
            // The reverse of "component": the entry passes while the component is absent and is
            // reported once it appears. The object itself must exist either way.
            if (!need(e, 2)) return;
            if (Node* n = object(e))
                if (n->component(e.args[1]))
                    report.wrong("\"" + n->path() + "\" carries " + e.args[1] + " now: make the entry \"component:\"" +
                                 where(e));
        } else if (k == "collider") {
            component(e, "BoxCollider");
        } else if (k == "text") {
            component(e, "TextMesh");
        } else if (k == "particles") {
            component(e, "ParticleEmitter");
        } else if (k == "audio") {
            component(e, "AudioSource");
        } else if (k == "camera") {
            component(e, "Camera");
        } else if (k == "sprite") {
            component(e, "SpriteRenderer");
        } else if (k == "renderer") {
            if (Node* n = object(e))
                if (!hasAnyRenderer(*n)) report.missing("a renderer on \"" + n->path() + "\"" + where(e));
        } else if (k == "materials") {
            if (!need(e, 2)) return;
            if (Node* n = object(e))
                if (n->materialSlots < std::stoi(e.args[1]))
                    report.missing(e.args[1] + " material slots on \"" + n->path() + "\" (it has " +
                                   std::to_string(n->materialSlots) + ")" + where(e));
        } else if (k == "layer") {
            if (!need(e, 2)) return;
            if (Node* n = object(e))
                if (n->layer != std::stoi(e.args[1]))
                    report.wrong("\"" + n->path() + "\" is on layer " + std::to_string(n->layer) + ", not " +
                                 e.args[1] + where(e));
        } else if (k == "clip") {
            if (need(e, 2)) clip(e, false);
        } else if (k == "event") {
            if (need(e, 3)) clip(e, true);
        } else if (k == "animator") {
            if (need(e, 2)) animatorEntry(e, false);
        } else if (k == "state") {
            if (need(e, 2)) animatorEntry(e, true);
        } else if (k == "ref") {
            if (need(e, 3)) ref(e);
        } else if (k == "position") {
            if (!need(e, 4)) return;
            // For "position: A | y | > | 0", axis gives 1 and compare tests position[1] > 0.
            if (Node* n = object(e)) compare(e, "local " + e.args[1] + " of \"" + n->path() + "\"", n->position[axis(e)]);
        } else if (k == "clipend" || k == "clipstart") {
            if (need(e, 6)) clipValue(e, k == "clipend");
        } else if (k == "controller") {
            object(e);
        } else if (k == "body") {
            body = object(e);
        } else if (k == "part") {
            // Parts are skipped while no body has resolved, which avoids one report per part when
            // the body itself is missing.
            if (body && !body->child(e.args[0]))
                report.missing("body part \"" + e.args[0] + "\" under \"" + body->path() + "\"" + where(e));
        } else if (k == "scene") {
            // the scene file itself; read by the caller
        } else if (k == "resource") {
            if (!files.any(e.args[0])) report.missing("resource " + e.args[0] + where(e));
        } else {
            report.wrong("names list line " + std::to_string(e.line) + ": unknown kind \"" + k + "\"");
        }
    }
};

}  // namespace

std::vector<NameEntry> parseNamesList(const std::string& text, Report& report) {
    std::vector<NameEntry> out;
    std::istringstream in(text);
    std::string line;
    // Counts blank and comment lines too, so n matches the line number in the list file.
    for (int n = 1; std::getline(in, line); ++n) {
        // "#" at the start of a line, or " # " after an entry, starts a comment ("a/#0" is a path).
        const size_t hash = trim(line).rfind('#', 0) == 0 ? 0 : line.find(" # ");
        if (hash != std::string::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        // The first colon ends the kind; later ones stay in the arguments.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            report.wrong("names list line " + std::to_string(n) + ": no \"kind:\"");
            continue;
        }
        out.push_back(NameEntry{n, trim(line.substr(0, colon)), split(line.substr(colon + 1), " | ")});
    }
    return out;
}

void checkNames(const std::vector<NameEntry>& entries, const SceneTree& scene, const ContentFiles& files,
                Report& report) {
    // One Checker serves the whole list because body must survive from its entry to the part
    // entries.
    Checker c{scene, files, report};
    for (auto& e : entries) {
        // The try sits inside the loop so that a bad number or axis costs one entry and the rest
        // are still checked.
        try {
            c.run(e);
        } catch (const std::exception& ex) {
            report.wrong("names list line " + std::to_string(e.line) + ": " + ex.what());
        }
    }
}

}  // namespace cc
