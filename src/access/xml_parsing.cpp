/*
 * Sets libxml2 up once for every load and one-pass read, and holds what both share.
 * installSafeDefaults has to run before any parse, so that the loader that refuses every external
 * entity and the Windows-1252 converters are already in place. startsWithDeclaration looks at the
 * raw bytes, and declarationOf turns its answer and a parsed document into an XmlDeclaration.
 * SideErrors takes over libxml2's global structured handler for the span of a parse and puts the
 * previous one back when it is destroyed.
 */
#include "access/xml_parsing.hpp"

#include <cstring>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "access/xml_windows1252.hpp"

namespace quimbo::access {

namespace {

// No external entity or DTD is ever read: every request for one gets nothing.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    // Returning null gives the parser no input for the entity or DTD, so nothing outside the given
    // bytes is read.
    return nullptr;
}

void ignoreMessages(void*, const char*, ...) {}

}  // namespace

std::string fromXml(const xmlChar* text) {
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

void installSafeDefaults() {
    static std::once_flag once;
    // Concurrent first callers wait until set-up is done; every later call does nothing.
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
        registerWindows1252Encoding();
    });
}

int loadOptions() {
    return XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
           XML_PARSE_COMPACT;
}

bool startsWithDeclaration(const std::string& bytes) {
    static const unsigned char utf8Bom[] = {0xEF, 0xBB, 0xBF};
    std::size_t at = 0;
    // A UTF-8 BOM is skipped, so "<?xml" is looked for just after it.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), utf8Bom, 3) == 0) {
        at = 3;
    }
    if (bytes.compare(at, 5, "<?xml") == 0) {
        return true;
    }
    // UTF-16 in either byte order: "<?" as two-byte units, after an optional BOM.
    auto utf16At = [&](std::size_t pos, bool little) {
        const char* text = "<?xml";
        for (int i = 0; i < 5; ++i) {
            // Example with a BOM: for the '<' at pos 2, little-endian reads low 2 and high 3,
            // big-endian low 3 and high 2.
            const std::size_t low = pos + static_cast<std::size_t>(2 * i) + (little ? 0 : 1);
            const std::size_t high = pos + static_cast<std::size_t>(2 * i) + (little ? 1 : 0);
            // low and high differ by one, so bounding the larger of them keeps both reads inside
            // the string.
            if (high >= bytes.size() || bytes[low] != text[i] || bytes[high] != 0) {
                return false;
            }
        }
        return true;
    };
    const std::size_t bom = (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                                   (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
                                ? 2
                                : 0;
    return utf16At(bom, true) || utf16At(bom, false);
}

XmlDeclaration declarationOf(const _xmlDoc* document, bool present) {
    XmlDeclaration declaration;
    declaration.present = document && present;
    // The encoding is taken only when the bytes opened with a declaration; otherwise the result
    // keeps its default.
    if (declaration.present && document->encoding) {
        declaration.encoding = fromXml(document->encoding);
    }
    if (document && document->version) {
        declaration.version = fromXml(document->version);
    }
    // -1 when there is no document; otherwise libxml2's standalone value as it stands.
    declaration.standalone = document ? document->standalone : -1;
    return declaration;
}

SideErrors::SideErrors()
    : previous_(xmlStructuredError), previousContext_(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(nullptr, ignoreMessages);
    xmlSetStructuredErrorFunc(this, keep);
}

SideErrors::~SideErrors() {
    xmlSetStructuredErrorFunc(previousContext_, previous_);
}

void SideErrors::keep(void* self, xmlErrorPtr error) {
    auto* side = static_cast<SideErrors*>(self);
    if (!side || !error) {
        return;
    }
    // Both flags only ever turn on: once seen, a failed conversion or a lack of memory stays
    // recorded, whatever errors come later.
    side->conversionFailed_ = side->conversionFailed_ || error->code == XML_I18N_CONV_FAILED;
    side->outOfMemory_ = side->outOfMemory_ || error->code == XML_ERR_NO_MEMORY;
}

}  // namespace quimbo::access
