#pragma once

// Why libxml2 could not load a document, told in Spanish (libxml2 speaks English): the parser's
// first error, a file not in the encoding it declares, an entity whose text it does not hold.

#include <optional>
#include <string>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace quimbo::access {

// The first error that the parser met: the later ones follow from it ("premature end" after a
// closing tag that does not match).
struct FirstError {
    bool seen = false;
    int code = XML_ERR_INTERNAL_ERROR;
    int line = 0;
    std::string message;
    bool outOfMemory = false;  // at any point: a later error may hide it
};

// The parser's structured error handler: keeps in the FirstError that the parser's context
// carries as its _private the first error, and whether memory ran out at any point.
void keepFirstError(void* userData, xmlErrorPtr error);

// libxml2 reports a failed allocation while it switches to the declared encoding as an
// unsupported encoding: it was memory when the encoding is one it has.
bool encodingSwitchRanOutOfMemory(const xmlParserCtxtPtr context, const std::string& bytes);

// A file whose bytes are not in the encoding it declares (UTF-8 when it declares none).
std::string notInItsEncoding(const std::string& bytes);

// What is wrong with a file that is not well-formed.
std::string spanishReason(const FirstError& error, const std::string& bytes);

// A reference to an entity whose text the document does not hold: one declared as another file
// (never read) or declared nowhere that the parser reads (an external DTD, never read either).
// libxml2 keeps such a reference as an empty node, so its text would be missing without a word.
struct UnreadEntity {
    std::string name;
    std::string file;  // the other file it names, empty when it is not declared at all
    int line = 0;
};

// The first unread entity in document order, in an element's content or its attributes.
std::optional<UnreadEntity> firstUnreadEntity(xmlDocPtr doc);

std::string spanishReason(const UnreadEntity& entity);

}  // namespace quimbo::access
