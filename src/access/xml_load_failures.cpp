// Why libxml2 could not load a document, told in Spanish, in divisions: the parser's first error
// and the encodings; and the entities whose text the document does not hold.

#include "access/xml_load_failures.hpp"

#include <algorithm>

#include <libxml/encoding.h>
#include <libxml/entities.h>
#include <libxml/tree.h>

#include "access/xml_parsing.hpp"

namespace quimbo::access {

// ---- The parser's first error, and the encodings ------------------------------------------------

namespace {

// The encoding that the declaration at the start of the bytes names, if it names one.
std::string declaredEncodingOf(const std::string& bytes) {
    // Only the first 200 bytes are searched. Example: <?xml version="1.0" encoding='ISO-8859-1'?>
    // gives ISO-8859-1, whichever quote is used.
    const std::string head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 200));
    const auto at = head.find("encoding=");
    // Needs "<?xml" in the head and at least one byte after the opening quote. The "=" must touch
    // both "encoding" and the quote.
    if (head.find("<?xml") == std::string::npos || at == std::string::npos ||
        at + 10 >= head.size()) {
        return {};
    }
    const char quote = head[at + 9];
    const auto end = head.find(quote, at + 10);
    // An unclosed quote yields no encoding.
    return end == std::string::npos ? std::string() : head.substr(at + 10, end - at - 10);
}

bool onlyBlanks(const std::string& bytes) {
    // Only space, tab, CR and LF count as blanks.
    return bytes.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void keepFirstError(void* userData, xmlErrorPtr error) {
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    // loadFromMemory puts the FirstError in the context's _private pointer before parsing.
    auto* first = context ? static_cast<FirstError*>(context->_private) : nullptr;
    // A lack of memory is noted at any level and before the first-error check, so it is never lost
    // behind an earlier error.
    if (first && error && error->code == XML_ERR_NO_MEMORY) {
        first->outOfMemory = true;
    }
    // Warnings are skipped. Only the first error or fatal error is kept; later ones are ignored.
    if (first && error && !first->seen && error->level >= XML_ERR_ERROR) {
        first->seen = true;
        first->code = error->code;
        first->line = error->line;
        first->message = error->message ? error->message : "";
    }
}

bool encodingSwitchRanOutOfMemory(const xmlParserCtxtPtr context, const std::string& bytes) {
    const std::string encoding = declaredEncodingOf(bytes);
    // This only applies when the parser stopped on an unsupported encoding and the declaration
    // names one.
    if (context->errNo != XML_ERR_UNSUPPORTED_ENCODING || encoding.empty()) {
        return false;
    }
    // If libxml2 finds a handler for that name now, the encoding is supported, so the earlier
    // switch is taken to have failed for lack of memory; otherwise the encoding really is unknown.
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding.c_str());
    if (!handler) {
        return false;
    }
    // The handler is only probed, so it is closed at once.
    xmlCharEncCloseFunc(handler);
    return true;
}

std::string notInItsEncoding(const std::string& bytes) {
    const std::string encoding = declaredEncodingOf(bytes);
    return encoding.empty() ? "no está en UTF-8 y no declara en qué codificación está"
                            : "no está en la codificación que declara (" + encoding + ")";
}

// What is wrong with a file that is not well-formed, said in Spanish (libxml2 speaks English).
std::string spanishReason(const FirstError& error, const std::string& bytes) {
    const int code = error.code;
    const std::string& english = error.message;
    const std::string encoding = declaredEncodingOf(bytes);
    switch (code) {
        case XML_ERR_DOCUMENT_EMPTY:
            // Bytes that are only blanks read as an empty file; anything else with no element,
            // such as plain text, is reported as not XML.
            return onlyBlanks(bytes) ? "el archivo está vacío"
                                     : "no es XML: no empieza por una etiqueta";
        case XML_ERR_DOCUMENT_START:
            return "no es XML: no empieza por una etiqueta";
        case XML_ERR_DOCUMENT_END:
            return "hay algo más después del final del documento";
        case XML_ERR_UNSUPPORTED_ENCODING:
            return "declara una codificación que no se conoce" +
                   (encoding.empty() ? std::string() : " (" + encoding + ")");
        case XML_ERR_INVALID_CHAR:
        case XML_ERR_INVALID_ENCODING:
            // XML_ERR_INVALID_CHAR covers both bytes wrong for the encoding and characters XML
            // forbids, so libxml2's English text tells them apart. XML_ERR_INVALID_ENCODING always
            // means the encoding.
            if (english.find("Input is not proper") != std::string::npos ||
                code != XML_ERR_INVALID_CHAR) {
                return notInItsEncoding(bytes);
            }
            return "contiene un carácter que XML no admite";
        case XML_ERR_TAG_NOT_FINISHED:
        case XML_ERR_LTSLASH_REQUIRED:
        case XML_ERR_GT_REQUIRED:
        case XML_ERR_LT_REQUIRED:
            return "el archivo está cortado: termina antes de cerrar sus etiquetas";
        case XML_ERR_TAG_NAME_MISMATCH:
            return "una etiqueta de cierre no corresponde a la que abrió";
        case XML_ERR_ENTITY_LOOP:
        case XML_ERR_UNDECLARED_ENTITY:
        case XML_WAR_UNDECLARED_ENTITY:
        case XML_ERR_ENTITY_BOUNDARY:
            return "usa entidades que no se pueden leer";
        case XML_ERR_ATTRIBUTE_REDEFINED:
            return "un elemento repite un atributo";
        default:
            // Excessive nesting has no case of its own here, so it is recognised from the English
            // message.
            if (english.find("Excessive depth") != std::string::npos) {
                return "anida demasiados elementos unos dentro de otros";
            }
            return "no es XML bien formado";
    }
}

// ---- Entities whose text the document does not hold ---------------------------------------------

namespace {

std::optional<UnreadEntity> unreadEntity(xmlDocPtr doc, xmlNodePtr reference, xmlNodePtr element) {
    if (reference->type != XML_ENTITY_REF_NODE) {
        return std::nullopt;
    }
    // A null result means the name is declared nowhere the document knows.
    const xmlEntityPtr entity = xmlGetDocEntity(doc, reference->name);
    const bool external = entity && (entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY ||
                                     entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY);
    // An entity found with its text internal to the file is fine; only undeclared and external
    // ones are reported.
    if (entity && !external) {
        return std::nullopt;
    }
    // An undeclared entity gets an empty file name, and an external one its system identifier. The
    // line is that of the element holding the reference.
    return UnreadEntity{fromXml(reference->name),
                        external ? fromXml(entity->SystemID) : std::string(),
                        static_cast<int>(xmlGetLineNo(element))};
}

}  // namespace

// The first unread entity in document order, in an element's content or its attributes.
std::optional<UnreadEntity> firstUnreadEntity(xmlDocPtr doc) {
    xmlNodePtr const root = xmlDocGetRootElement(doc);
    // Walks the tree in document order without recursion: down into an element's children, then to
    // the next sibling, climbing to parents until one has a sibling.
    for (xmlNodePtr node = root; node;) {
        if (node->type == XML_ELEMENT_NODE) {
            for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
                for (xmlNodePtr part = attribute->children; part; part = part->next) {
                    if (auto found = unreadEntity(doc, part, node)) {
                        return found;
                    }
                }
            }
        } else if (auto found = unreadEntity(doc, node, node->parent)) {
            return found;
        }
        // A reference's children are its entity's own nodes, shared: never walked from here.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        // Climbs until a node has a following sibling, but stops at the root, so the root's
        // siblings are never visited.
        while (node != root && !node->next) {
            node = node->parent;
        }
        // Arriving back at the root ends the walk.
        node = node == root ? nullptr : node->next;
    }
    return std::nullopt;
}

std::string spanishReason(const UnreadEntity& entity) {
    // The file is named only for an external entity. For example, an undeclared &nbsp; gives "usa
    // la entidad &nbsp;, que no está declarada en el archivo: …".
    return "usa la entidad &" + entity.name + ";, " +
           (entity.file.empty()
                ? std::string("que no está declarada en el archivo")
                : "cuyo texto está en otro archivo (" + entity.file + "), que no se lee") +
           ": ese dato quedaría incompleto";
}

}  // namespace quimbo::access
