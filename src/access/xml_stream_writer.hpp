#pragma once

// An XML document written as it is made, element by element: its markup gathered in a small
// buffer of our own and handed in blocks to libxml2's output buffer, which encodes it; only those
// buffers are ever held, however long the document grows. Its bytes are those that saving the
// same tree from an XmlDocument gives (and that libxml2's text writer gave).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "access/xml_document.hpp"

struct _xmlOutputBuffer;

namespace quimbo::access {

class XmlStreamWriter {
  public:
    // Receives the encoded bytes in order; returns false when they could not be stored.
    using Sink = std::function<bool(const char* bytes, std::size_t size)>;

    // Writes `declaration` at once when it is present, then everything in its encoding (UTF-8
    // without one); a character that the encoding lacks becomes a character reference. Any
    // failure raises quimbo::Error with `failure` as its text.
    XmlStreamWriter(Sink sink, const XmlDeclaration& declaration, std::string failure);
    ~XmlStreamWriter();
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    void startElement(const char* name);
    // Only between startElement and the element's first content.
    void attribute(const char* name, const std::string& valueUtf8);
    void text(const std::string& utf8);  // an empty text writes nothing
    // An element without content is written as an empty-element tag.
    void endElement();
    // Ends the document after its root, as saving does (a line feed), and hands every byte on.
    void finish();

  private:
    void check(int result) const;
    void closeStartTag();  // the open start tag of the innermost element gets its '>'
    void handOn();         // the markup gathered so far, to libxml2 to encode

    struct Output;
    std::unique_ptr<Output> output_;  // before the buffer, which writes into it until freed
    _xmlOutputBuffer* buffer_ = nullptr;
    std::string failure_;
    std::string markup_;             // UTF-8 not yet handed on
    std::vector<std::string> open_;  // the elements not yet ended, innermost last
    bool startTagOpen_ = false;      // the innermost element's start tag still takes attributes
    std::string escaped_;            // reused, so that a value costs no allocation
};

}  // namespace quimbo::access
