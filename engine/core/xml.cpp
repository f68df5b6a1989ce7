/*
 * Parses XML with pugixml and hands out small elements that look things up in the parsed tree when
 * asked. XmlDocument owns the tree and a copy of the text; an element holds only two bare
 * pointers, one to its node and one to the Source that turns offsets into lines, so it must not
 * outlive its document. A failed parse leaves a message in error_, which makes ok() false and
 * root() invalid, and an invalid element answers with empty results.
 */
#include "engine/core/xml.hpp"

#include <algorithm>
#include <pugixml.hpp>

namespace eng {
namespace {

pugi::xml_node nodeOf(const void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

// The parsed text and where its lines start, for line numbers in messages.
// The line starts are found once, so numbering every element of a big file
// stays linear.
struct Source {
    std::string text;
    // Filled by the first lineAt call and not rebuilt, so text must be final by then.
    mutable std::vector<size_t> lineStarts;

    // 1-based line of a byte offset.
    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        if (lineStarts.empty()) {
            lineStarts.push_back(0);
            for (size_t i = 0; i < text.size(); ++i)
                if (text[i] == '\n') lineStarts.push_back(i + 1);
        }
        const auto at = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<size_t>(offset));
        return static_cast<int>(at - lineStarts.begin());
    }
};

// The deepest element of the tree, walked without recursion (parent links).
int deepest(pugi::xml_node root) {
    // The document node passed in is depth 0 and the root element depth 1, so <a><b/></a> gives 2.
    int depth = 0, most = 0;
    pugi::xml_node n = root;
    while (n) {
        if (n.first_child()) {
            n = n.first_child();
            most = std::max(most, ++depth);
            continue;
        }
        // Climbs until a node has a sibling still to visit; reaching root again means the whole
        // tree is done.
        while (n && !n.next_sibling() && n != root) {
            n = n.parent();
            --depth;
        }
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return most;
}

}  // namespace

struct XmlDocument::Impl {
    pugi::xml_document doc;
    // Elements point here. Impl sits on the heap, so moving the XmlDocument leaves their pointers
    // good.
    Source source;
};

std::string XmlElement::name() const { return valid() ? nodeOf(node_).name() : std::string(); }

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!valid()) return out;
    for (pugi::xml_node c : nodeOf(node_).children()) {
        // Comments and text are nodes too in pugixml; only elements are handed out.
        if (c.type() != pugi::node_element) continue;
        if (!name.empty() && name != c.name()) continue;
        out.emplace_back(c.internal_object(), doc_);
    }
    return out;
}

XmlElement XmlElement::child(std::string_view name) const {
    if (!valid()) return {};
    for (pugi::xml_node c : nodeOf(node_).children())
        if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c.internal_object(), doc_);
    return {};
}

bool XmlElement::hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!valid()) return std::nullopt;
    for (pugi::xml_attribute a : nodeOf(node_).attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::string XmlElement::text() const { return valid() ? nodeOf(node_).text().get() : std::string(); }

int XmlElement::line() const {
    if (!valid() || !doc_) return 0;
    return static_cast<const Source*>(doc_)->lineAt(nodeOf(node_).offset_debug());
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parse(std::string_view text) {
    XmlDocument d;
    d.impl_->source.text.assign(text);
    const auto& src = d.impl_->source.text;
    // Naming the encoding keeps pugixml from guessing one and converting the text, so its offsets
    // count bytes in source.text as lineAt expects.
    pugi::xml_parse_result r = d.impl_->doc.load_buffer(src.data(), src.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        d.error_ = std::string(r.description()) + " at line " + std::to_string(d.impl_->source.lineAt(r.offset)) +
                   " (offset " + std::to_string(r.offset) + ")";
    } else if (!d.impl_->doc.document_element()) {
        d.error_ = "no root element";
    } else if (deepest(d.impl_->doc) > kMaxDepth) {
        d.error_ = "elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
    }
    return d;
}

bool XmlDocument::ok() const { return error_.empty(); }

XmlElement XmlDocument::root() const {
    if (!ok()) return {};
    return XmlElement(impl_->doc.document_element().internal_object(), &impl_->source);
}

}  // namespace eng
