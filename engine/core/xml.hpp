#pragma once
// A read-only XML document: walk child elements by name, read attributes and
// text. Wraps the XML library so nothing else includes it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class XmlElement {
public:
    XmlElement() = default;
    bool valid() const { return node_ != nullptr; }
    std::string name() const;
    // Direct children, in document order; all of them when `name` is empty.
    std::vector<XmlElement> children(std::string_view name = {}) const;
    XmlElement child(std::string_view name) const;   // first one, or invalid
    bool hasAttribute(std::string_view name) const;
    std::optional<std::string> attribute(std::string_view name) const;
    std::string text() const;                          // text content, as is
    int line() const;                                  // 1-based, for error messages

    // Engine bookkeeping.
    explicit XmlElement(const void* node, const void* doc) : node_(node), doc_(doc) {}

private:
    const void* node_ = nullptr;
    const void* doc_ = nullptr;
};

class XmlDocument {
public:
    // Deeper nesting than this is an error: no data file needs it, and a
    // reader that walks the tree need not guard its own depth.
    static constexpr int kMaxDepth = 256;
    // Parses `text`; on failure root() is invalid and error() says why and where.
    static XmlDocument parse(std::string_view text);
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    bool ok() const;
    const std::string& error() const { return error_; }
    XmlElement root() const;

private:
    XmlDocument();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace eng
