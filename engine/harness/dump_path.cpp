/*
 * Parses the paths that name a value in the state dump and looks them up. PathParser turns the
 * text into a list of steps, and evaluatePath follows them from the top of the dump, one node at a
 * time. A badly written path is reported through the error string, a path that leads nowhere gives
 * a PathValue with found false, and an obj() name that fits several objects throws PathError.
 */
#include "engine/harness/dump_path.hpp"

#include <cctype>
#include <charconv>

#include "engine/harness/quoted.hpp"

namespace eng {
namespace {

// Anything but path punctuation and white space may stand in a bare key; other keys need the
// ["key"] form.
bool isKeyChar(char c) {
    return c != '.' && c != '[' && c != ']' && c != '(' && c != ')' && c != '"' &&
           !std::isspace(static_cast<unsigned char>(c));
}

class PathParser {
public:
    explicit PathParser(std::string_view text) : text_(text) {}

    std::optional<DumpPath> parse(std::string& error) {
        DumpPath path{std::string(text_), {}};
        if (text_.empty()) return fail(error, "an empty path");
        // obj( is recognised only here, at the start, so an Object step can only be the first one.
        if (text_.substr(0, 4) == "obj(") {
            pos_ = 4;
            PathStep step{PathStep::Kind::Object, {}, 0};
            if (!readString(step.key, error)) return std::nullopt;
            if (!eat(')')) return fail(error, "obj(\"NAME\") needs a closing )");
            path.steps.push_back(std::move(step));
        } else if (text_[0] != '[') {
            // The first key has no dot before it. A path that starts with [ goes straight to the
            // loop, which reads the bracket.
            if (!readKey(path, error)) return std::nullopt;
        }
        while (pos_ < text_.size()) {
            if (eat('.')) {
                if (!readKey(path, error)) return std::nullopt;
            } else if (eat('[')) {
                if (!readBracket(path, error)) return std::nullopt;
            } else {
                return fail(error, std::string("unexpected '") + text_[pos_] + "'");
            }
        }
        return path;
    }

private:
    // Returns none so that parse can return its result directly; the bool helpers call it just to
    // set the message, then return false.
    std::optional<DumpPath> fail(std::string& error, const std::string& why) {
        error = "bad path " + std::string(text_) + ": " + why;
        return std::nullopt;
    }
    bool eat(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) { ++pos_; return true; }
        return false;
    }
    bool readString(std::string& out, std::string& error) {
        std::string why;
        if (readQuoted(text_, pos_, out, why)) return true;
        fail(error, why);
        return false;
    }
    bool readKey(DumpPath& path, std::string& error) {
        size_t start = pos_;
        while (pos_ < text_.size() && isKeyChar(text_[pos_])) ++pos_;
        if (pos_ == start) { fail(error, "a key is missing"); return false; }
        path.steps.push_back({PathStep::Kind::Key, std::string(text_.substr(start, pos_ - start)), 0});
        return true;
    }
    bool readBracket(DumpPath& path, std::string& error) {
        // A new step is of kind Key, so ["key"] ends up the same as .key but may hold dots, as in
        // files["DressedItem.txt"].
        PathStep step;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            if (!readString(step.key, error)) return false;
        } else {
            size_t end = text_.find(']', pos_);
            if (end == std::string_view::npos) { fail(error, "[ is not closed"); return false; }
            auto digits = text_.substr(pos_, end - pos_);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), step.index);
            // from_chars reads a minus sign but no plus, and stops at the first odd character:
            // [-1] is accepted, [+1] and [1x] are not. Numbers too big for a long fail through ec.
            if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) {
                fail(error, "an index must be a whole number or a quoted key");
                return false;
            }
            step.kind = PathStep::Kind::Index;
            // Stops on the bracket, not after it, so that the check below closes both forms.
            pos_ = end;
        }
        if (!eat(']')) { fail(error, "[ is not closed"); return false; }
        path.steps.push_back(std::move(step));
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

size_t codePoints(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is two bytes but counts
    // once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// One step from `node`; nullptr when there is nothing there.
const Json* stepKey(const Json& node, const std::string& key, Json& scratch) {
    if (node.is_object()) {
        // A real key wins, so an object with its own "length" gives that value and not its size.
        auto it = node.find(key);
        if (it != node.end()) return &*it;
    }
    if (key != "length") return nullptr;
    if (node.is_array() || node.is_object()) scratch = node.size();
    else if (node.is_string()) scratch = codePoints(node.get<std::string>());
    else return nullptr;
    // The pointer leads into the caller's scratch, which must live as long as the node is used.
    return &scratch;
}

const Json* stepIndex(const Json& node, long index) {
    if (!node.is_array()) return nullptr;
    long size = static_cast<long>(node.size());
    // In a list of three, -1 becomes 2, the last entry; -4 becomes -1 and finds nothing.
    if (index < 0) index += size;
    if (index < 0 || index >= size) return nullptr;
    return &node[static_cast<size_t>(index)];
}

}  // namespace

std::optional<DumpPath> parseDumpPath(std::string_view text, std::string& error) {
    return PathParser(text).parse(error);
}

bool objectMatches(std::string_view objectPath, std::string_view name) {
    if (objectPath == name) return true;
    // The slash keeps the match to whole path parts: "Cena" fits "item0_3/Cena" but not
    // "item0_3/MyCena". The size test keeps the index from wrapping.
    return objectPath.size() > name.size() && objectPath[objectPath.size() - name.size() - 1] == '/' &&
           objectPath.substr(objectPath.size() - name.size()) == name;
}

std::vector<const Json*> matchObjects(const Json& dump, std::string_view name) {
    std::vector<const Json*> out;
    auto it = dump.find("objects");
    if (it == dump.end() || !it->is_array()) return out;
    for (const auto& o : *it) {
        auto p = o.find("path");
        auto n = o.find("name");
        bool byName = n != o.end() && n->is_string() && n->get<std::string>() == name;
        bool byPath = p != o.end() && p->is_string() && objectMatches(p->get<std::string>(), name);
        // One push for either match, so an entry that fits by both name and path counts once. The
        // pointers lead into dump and hold only while it is unchanged.
        if (byName || byPath) out.push_back(&o);
    }
    return out;
}

PathValue evaluatePath(const DumpPath& path, const Json& dump) {
    const Json* node = &dump;
    Json scratch;   // holds a computed .length (a number: no step goes past it)
    for (const auto& step : path.steps) {
        switch (step.kind) {
            case PathStep::Kind::Object: {
                auto found = matchObjects(dump, step.key);
                if (found.size() > 1)
                    throw PathError("obj(" + quote(step.key) + ") matches " + std::to_string(found.size()) +
                                    " objects");
                node = found.empty() ? nullptr : found.front();
                break;
            }
            case PathStep::Kind::Key: node = stepKey(*node, step.key, scratch); break;
            case PathStep::Kind::Index: node = stepIndex(*node, step.index); break;
        }
        // Checked after each step, because the next one dereferences node.
        if (!node) return {};
    }
    // Copies the value out, since node may point at the local scratch.
    return {true, *node};
}

}  // namespace eng
