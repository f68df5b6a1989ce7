#include "engine/core/xml.hpp"

#include <algorithm>
#include <pugixml.hpp>

namespace eng {
namespace {

pugi::xml_node nodeOf(const void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

// 1-based line of a byte offset in the parsed text.
int lineAt(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace

struct XmlDocument::Impl {
    pugi::xml_document doc;
    std::string text;   // the source, kept for line numbers
};

std::string XmlElement::name() const { return valid() ? nodeOf(node_).name() : std::string(); }

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!valid()) return out;
    for (pugi::xml_node c : nodeOf(node_).children()) {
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
    return lineAt(*static_cast<const std::string*>(doc_), nodeOf(node_).offset_debug());
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parse(std::string_view text) {
    XmlDocument d;
    d.impl_->text.assign(text);
    const auto& src = d.impl_->text;
    pugi::xml_parse_result r = d.impl_->doc.load_buffer(src.data(), src.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        d.error_ = std::string(r.description()) + " at line " + std::to_string(lineAt(src, r.offset)) +
                   " (offset " + std::to_string(r.offset) + ")";
    } else if (!d.impl_->doc.document_element()) {
        d.error_ = "no root element";
    }
    return d;
}

bool XmlDocument::ok() const { return error_.empty(); }

XmlElement XmlDocument::root() const {
    if (!ok()) return {};
    return XmlElement(impl_->doc.document_element().internal_object(), &impl_->text);
}

}  // namespace eng
