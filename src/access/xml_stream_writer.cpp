#include "access/xml_stream_writer.hpp"

#include <libxml/encoding.h>
#include <libxml/xmlIO.h>

#include "common/error.hpp"
#include "text/markup_escape.hpp"

namespace quimbo::access {

namespace {

// The markup gathered before it is handed on to be encoded, always at the end of a tag, never
// within a character.
constexpr std::size_t kBlock = 64 * 1024;

// "<?xml version="1.0" encoding="ISO-8859-1"?>" and a line feed, as saving a tree writes it.
std::string declarationLine(const XmlDeclaration& declaration, const std::string& encoding) {
    std::string line =
        "<?xml version=\"" + declaration.version + "\" encoding=\"" + encoding + "\"";
    if (declaration.standalone == 1) {
        line += " standalone=\"yes\"";
    } else if (declaration.standalone == 0) {
        line += " standalone=\"no\"";
    }
    return line + "?>\n";
}

}  // namespace

// Where libxml2's output buffer hands the encoded bytes.
struct XmlStreamWriter::Output {
    Sink sink;
    bool failed = false;

    static int write(void* context, const char* bytes, int size) {
        auto* output = static_cast<Output*>(context);
        if (output->failed || size < 0 || !output->sink(bytes, static_cast<std::size_t>(size))) {
            output->failed = true;
            return -1;
        }
        return size;
    }
    static int close(void*) { return 0; }
};

XmlStreamWriter::XmlStreamWriter(Sink sink, const XmlDeclaration& declaration, std::string failure)
    : output_(std::make_unique<Output>()), failure_(std::move(failure)) {
    output_->sink = std::move(sink);
    const std::string encoding = declaration.encoding.empty() ? "UTF-8" : declaration.encoding;
    xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(encoding.c_str());
    if (!encoder) {
        throw Error(failure_);
    }
    // The encoder turns what the encoding lacks into character references, as saving does.
    buffer_ = xmlOutputBufferCreateIO(Output::write, Output::close, output_.get(), encoder);
    if (!buffer_) {
        xmlCharEncCloseFunc(encoder);
        throw Error(failure_);
    }
    markup_.reserve(kBlock + 4096);
    if (declaration.present) {
        markup_ += declarationLine(declaration, encoding);
    }
}

XmlStreamWriter::~XmlStreamWriter() {
    if (buffer_) {
        xmlOutputBufferClose(buffer_);
    }
}

void XmlStreamWriter::check(int result) const {
    if (result < 0 || output_->failed) {
        throw Error(failure_);
    }
}

void XmlStreamWriter::handOn() {
    if (!markup_.empty()) {
        check(xmlOutputBufferWrite(buffer_, static_cast<int>(markup_.size()), markup_.data()));
        markup_.clear();
    }
}

void XmlStreamWriter::closeStartTag() {
    if (startTagOpen_) {
        markup_ += '>';
        startTagOpen_ = false;
    }
}

void XmlStreamWriter::startElement(const char* name) {
    closeStartTag();
    markup_ += '<';
    markup_ += name;
    open_.emplace_back(name);
    startTagOpen_ = true;
}

void XmlStreamWriter::attribute(const char* name, const std::string& valueUtf8) {
    if (!startTagOpen_) {
        throw Error(failure_);  // an attribute after the element's content
    }
    text::escapeMarkup(valueUtf8, text::MarkupPlace::XmlAttribute, escaped_);
    markup_ += ' ';
    markup_ += name;
    markup_ += "=\"";
    markup_ += escaped_;
    markup_ += '"';
}

void XmlStreamWriter::text(const std::string& utf8) {
    if (utf8.empty()) {
        return;
    }
    if (open_.empty()) {
        throw Error(failure_);  // text outside the root
    }
    closeStartTag();
    text::escapeMarkup(utf8, text::MarkupPlace::XmlText, escaped_);
    markup_ += escaped_;
}

void XmlStreamWriter::endElement() {
    if (open_.empty()) {
        throw Error(failure_);
    }
    if (startTagOpen_) {
        markup_ += "/>";
        startTagOpen_ = false;
    } else {
        markup_ += "</";
        markup_ += open_.back();
        markup_ += '>';
    }
    open_.pop_back();
    if (markup_.size() >= kBlock) {
        handOn();
    }
}

void XmlStreamWriter::finish() {
    markup_ += '\n';
    handOn();
    check(xmlOutputBufferFlush(buffer_));  // hands on what it still holds
    xmlOutputBufferClose(buffer_);
    buffer_ = nullptr;
    check(0);
}

}  // namespace quimbo::access
