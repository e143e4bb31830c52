#include "access/xml_stream_writer.hpp"

#include <libxml/encoding.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlwriter.h>

#include "common/error.hpp"
#include "text/markup_escape.hpp"

namespace quimbo::access {

namespace {

const xmlChar* asXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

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
    xmlOutputBufferPtr buffer =
        xmlOutputBufferCreateIO(Output::write, Output::close, output_.get(), encoder);
    if (!buffer) {
        xmlCharEncCloseFunc(encoder);
        throw Error(failure_);
    }
    writer_ = xmlNewTextWriter(buffer);  // owns the buffer and its encoder from here on
    if (!writer_) {
        xmlOutputBufferClose(buffer);
        throw Error(failure_);
    }
    if (declaration.present) {
        check(
            xmlTextWriterWriteRaw(writer_, asXml(declarationLine(declaration, encoding).c_str())));
    }
}

XmlStreamWriter::~XmlStreamWriter() {
    if (writer_) {
        xmlFreeTextWriter(writer_);
    }
}

void XmlStreamWriter::check(int result) const {
    if (result < 0 || output_->failed) {
        throw Error(failure_);
    }
}

void XmlStreamWriter::startElement(const char* name) {
    check(xmlTextWriterStartElement(writer_, asXml(name)));
}

void XmlStreamWriter::attribute(const char* name, const std::string& valueUtf8) {
    text::escapeMarkup(valueUtf8, text::MarkupPlace::XmlAttribute, escaped_);
    check(xmlTextWriterStartAttribute(writer_, asXml(name)));
    check(xmlTextWriterWriteRawLen(writer_, asXml(escaped_.c_str()),
                                   static_cast<int>(escaped_.size())));
    check(xmlTextWriterEndAttribute(writer_));
}

void XmlStreamWriter::text(const std::string& utf8) {
    if (utf8.empty()) {
        return;
    }
    text::escapeMarkup(utf8, text::MarkupPlace::XmlText, escaped_);
    check(xmlTextWriterWriteRawLen(writer_, asXml(escaped_.c_str()),
                                   static_cast<int>(escaped_.size())));
}

void XmlStreamWriter::endElement() {
    check(xmlTextWriterEndElement(writer_));
}

void XmlStreamWriter::finish() {
    check(xmlTextWriterWriteRaw(writer_, asXml("\n")));
    check(xmlTextWriterFlush(writer_));
    xmlFreeTextWriter(writer_);  // closes the output buffer, which has nothing left to hand on
    writer_ = nullptr;
    check(0);
}

}  // namespace quimbo::access
