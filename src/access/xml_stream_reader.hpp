#pragma once

// Reading an XML document in one pass over libxml2's SAX interface, without building its tree:
// its elements, their attributes and the text that the loaded tree would hold (the blank text
// that loading drops is dropped here too). A document that one pass cannot read exactly as the
// tree would hold it is handed back, for the caller to load whole.

#include <optional>
#include <string>
#include <string_view>

#include "access/xml_document.hpp"

namespace quimbo::access {

// The attributes of an element as the parser hands them over, valid during startElement only.
class XmlAttributes {
  public:
    XmlAttributes(const unsigned char** attributes, int count)
        : attributes_(attributes), count_(count) {}
    // The value of the attribute `name` outside any namespace; nothing when it has none.
    std::optional<std::string_view> value(std::string_view name) const;

  private:
    const unsigned char** attributes_;
    int count_;
};

// What the one pass tells as it reads. Names and texts are UTF-8; a text arrives in pieces.
class XmlStreamHandler {
  public:
    virtual ~XmlStreamHandler() = default;
    virtual void startElement(std::string_view name, bool inNamespace,
                              const XmlAttributes& attributes) = 0;
    virtual void text(std::string_view piece) = 0;
    virtual void endElement() = 0;
};

// Reads `bytes` in one pass, telling `handler`, and gives the document's declaration. Gives
// nothing when the document must be loaded whole instead: it is not well-formed (the tree's
// load says why), it has a DTD or an entity reference, an attribute holds a reference, or the
// tree would keep or drop some blank text by a rule this pass does not follow. The handler has
// then been told part of the document only. An exception the handler throws ends the pass and
// is thrown on.
std::optional<XmlDeclaration> readInOnePass(const std::string& bytes, XmlStreamHandler& handler);

}  // namespace quimbo::access
