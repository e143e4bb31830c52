// The XML document over libxml2, in divisions: text for libxml2, and memory running out; XPath;
// nodes read and changed; the document loaded; its nodes found and changed; its declaration, and
// the document written.

#include "access/xml_document.hpp"

#include <climits>
#include <optional>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include "access/xml_load_failures.hpp"
#include "access/xml_parsing.hpp"
#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/paths.hpp"

namespace quimbo::access {

namespace {

// ---- Text for libxml2, and memory running out ---------------------------------------------------

const xmlChar* asXml(const std::string& text) {
    // The pointer aims into the string's own buffer, so it is valid only while the string lives
    // unchanged.
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

constexpr const char* kSinMemoria =
    "No hay memoria suficiente para leer el documento XML entero: cierre otros programas y "
    "vuelva a intentarlo.";

bool lastErrorWasMemory() {
    const xmlError* error = xmlGetLastError();
    // This reads libxml2's global last error. Callers reset it just before the operation they
    // check, so an older failure is not blamed on that operation.
    return error && error->code == XML_ERR_NO_MEMORY;
}

// libxml2 reports a failed allocation on the side and goes on with what it has: every
// operation that reads the document checks, so that a partial answer never passes for a whole.
void failIfOutOfMemory() {
    if (lastErrorWasMemory()) {
        // Cleared before throwing, so the next check starts clean.
        xmlResetLastError();
        throw Error(kSinMemoria);
    }
}

// ---- XPath --------------------------------------------------------------------------------------

struct XPathResult {
    // Both pointers are freed by the destructor on every exit, including the throws in evaluate;
    // the object is freed before the context.
    xmlXPathContextPtr context = nullptr;
    xmlXPathObjectPtr object = nullptr;
    ~XPathResult() {
        xmlXPathFreeObject(object);
        xmlXPathFreeContext(context);
    }
};

std::vector<XmlNode> evaluate(xmlDocPtr doc, xmlNodePtr contextNode, const std::string& path) {
    std::vector<XmlNode> nodes;
    // A null document yields no nodes instead of an error.
    if (!doc) {
        return nodes;
    }
    // Cleared so that failIfOutOfMemory afterwards reflects only this evaluation.
    xmlResetLastError();
    XPathResult result;
    result.context = xmlXPathNewContext(doc);
    if (!result.context) {
        throw Error("No hay memoria suficiente para leer el documento XML.");
    }
    // Relative paths start at the given node; without one they start at the document node, so "/a"
    // and "a" both begin at the top.
    result.context->node = contextNode ? contextNode : reinterpret_cast<xmlNodePtr>(doc);
    result.object = xmlXPathEvalExpression(asXml(path), result.context);
    failIfOutOfMemory();
    // A null result that is not a lack of memory means the expression did not compile or evaluate.
    if (!result.object) {
        throw Error("Expresión de ruta XML no válida: " + path);
    }
    // Only node-set results are returned; a number, string or boolean result gives an empty list.
    if (result.object->type == XPATH_NODESET && result.object->nodesetval) {
        const xmlNodeSetPtr set = result.object->nodesetval;
        nodes.reserve(static_cast<std::size_t>(set->nodeNr));
        for (int i = 0; i < set->nodeNr; ++i) {
            // Each XmlNode points into the document's own tree and is valid only while that node
            // is neither freed nor reloaded away.
            nodes.emplace_back(set->nodeTab[i]);
        }
    }
    return nodes;
}

}  // namespace

// ---- Nodes read ---------------------------------------------------------------------------------

std::string XmlNode::name() const {
    // A null node has an empty name.
    return node_ ? fromXml(node_->name) : std::string();
}

std::string XmlNode::text() const {
    if (!node_) {
        return {};
    }
    // An element holding one text node, or nothing, as almost every value does: its text as it
    // is, without libxml2 gathering it into a copy of its own.
    if (node_->type == XML_ELEMENT_NODE) {
        const xmlNodePtr only = node_->children;
        if (!only) {
            return {};
        }
        if (!only->next && only->type == XML_TEXT_NODE) {
            return fromXml(only->content);
        }
    }
    // Reached for mixed children, CDATA, entity references or non-element nodes. Cleared first so
    // failIfOutOfMemory judges only this call.
    xmlResetLastError();
    xmlChar* content = xmlNodeGetContent(node_);
    failIfOutOfMemory();
    std::string text = fromXml(content);
    // xmlNodeGetContent hands back an allocated copy, freed once it has been copied into the
    // string.
    xmlFree(content);
    return text;
}

std::string XmlNode::xml() const {
    if (!node_) {
        return {};
    }
    // Level 0 and format 0 add no indentation: the markup is the node and its subtree as they
    // stand.
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, node_->doc, node_, 0, 0);
    std::string markup = fromXml(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return markup;
}

std::string XmlNode::attribute(const std::string& name) const {
    if (!node_) {
        return {};
    }
    // An attribute written in the element with one text node for its value, as they all are:
    // that value as it is, without libxml2 copying it first. Anything else (a value with entity
    // references, one that only a DTD gives) is left to libxml2.
    if (node_->type == XML_ELEMENT_NODE) {
        for (xmlAttrPtr at = node_->properties; at; at = at->next) {
            // Only attributes without a namespace match, as with xmlGetNoNsProp below.
            if (at->ns == nullptr && xmlStrEqual(at->name, asXml(name))) {
                const xmlNodePtr value = at->children;
                if (!value) {
                    return {};
                }
                if (!value->next && value->type == XML_TEXT_NODE) {
                    return fromXml(value->content);
                }
                // The attribute was found but its value is not a lone text node, so the search
                // stops and libxml2 builds the value.
                break;
            }
        }
    }
    xmlResetLastError();
    // xmlGetNoNsProp returns an allocated copy, freed after it is copied.
    xmlChar* value = xmlGetNoNsProp(node_, asXml(name));
    failIfOutOfMemory();
    std::string text = fromXml(value);
    xmlFree(value);
    return text;
}

std::vector<XmlNode> XmlNode::selectNodes(const std::string& path) const {
    if (!node_) {
        return {};
    }
    // Evaluated with this node as the context, so relative paths start here while absolute ones
    // still start at the document.
    return evaluate(node_->doc, node_, path);
}

XmlNode XmlNode::selectSingleNode(const std::string& path) const {
    const auto nodes = selectNodes(path);
    // The first match in document order, or the null node when none matches.
    return nodes.empty() ? XmlNode() : nodes.front();
}

std::vector<XmlNode> XmlNode::childElements(const std::string& name) const {
    std::vector<XmlNode> children;
    if (!node_) {
        return children;
    }
    for (xmlNodePtr child = node_->children; child; child = child->next) {
        // Compares the local name only, among elements without a namespace; text, comments and
        // namespaced elements are skipped.
        if (child->type == XML_ELEMENT_NODE && child->ns == nullptr &&
            name == reinterpret_cast<const char*>(child->name)) {
            children.emplace_back(child);
        }
    }
    return children;
}

XmlNode XmlNode::firstChild() const {
    // This may be a text or comment node, unlike firstChildElement.
    return XmlNode(node_ ? node_->children : nullptr);
}

XmlNode XmlNode::firstChildElement() const {
    return XmlNode(node_ ? xmlFirstElementChild(node_) : nullptr);
}

// ---- Nodes changed ------------------------------------------------------------------------------

void XmlNode::appendChild(XmlNode child) {
    if (!node_ || !child.node_) {
        throw Error("No se puede añadir un nodo XML inexistente.");
    }
    // The child is linked as the last child of this node, not copied.
    xmlAddChild(node_, child.node_);
}

void XmlNode::removeChild(XmlNode child) {
    // Only a direct child is accepted, so a node elsewhere in the tree is never unlinked and freed
    // from here.
    if (!node_ || !child.node_ || child.node_->parent != node_) {
        throw Error("El nodo XML que se quiere quitar no es hijo de este elemento.");
    }
    xmlUnlinkNode(child.node_);
    // The node and its subtree are freed, so any XmlNode still pointing at them must not be used
    // afterwards.
    xmlFreeNode(child.node_);
}

void XmlNode::setAttribute(const std::string& name, const std::string& value) {
    if (!node_) {
        throw Error("No se puede poner un atributo a un nodo XML inexistente.");
    }
    // Replaces an attribute of that name if there is one, otherwise adds it.
    xmlSetProp(node_, asXml(name), asXml(value));
}

void XmlNode::setText(const std::string& text) {
    if (!node_) {
        throw Error("No se puede poner texto a un nodo XML inexistente.");
    }
    // xmlNodeSetContent reads "&" as the start of an entity reference, so the text is escaped
    // first to be stored literally. For example, "a & b" stays a & b.
    xmlChar* escaped = xmlEncodeSpecialChars(node_->doc, asXml(text));
    // Replaces all existing children of the node.
    xmlNodeSetContent(node_, escaped);
    xmlFree(escaped);
}

// ---- The document loaded ------------------------------------------------------------------------

XmlDocument::XmlDocument() {
    // installSafeDefaults runs before any parse. The fresh document has no root, so queries made
    // before load find nothing.
    installSafeDefaults();
    doc_ = xmlNewDoc(asXml("1.0"));
}

XmlDocument::~XmlDocument() {
    reset();
}

void XmlDocument::reset() {
    if (doc_) {
        // Nulled after freeing, so a later reset or the destructor never frees the same tree
        // twice.
        xmlFreeDoc(doc_);
        doc_ = nullptr;
    }
}

XmlLoadResult XmlDocument::load(const std::filesystem::path& path) {
    // The whole file is read into memory and parsed from there.
    return loadFromMemory(platform::readWholeFile(path));
}

XmlLoadResult XmlDocument::loadFromMemory(const std::string& bytes) {
    // The old tree is freed first, so every XmlNode taken from it is invalid once loading starts.
    reset();
    XmlLoadResult result;
    // libxml2 takes the length as an int. Larger input is not parsed: it leaves an empty document
    // and a result that is not well-formed.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        doc_ = xmlNewDoc(asXml("1.0"));
        result.message = "el archivo es demasiado grande";
        return result;
    }
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        throw Error("No hay memoria suficiente para leer el documento XML.");
    }
    const SideErrors side;
    FirstError firstError;
    // keepFirstError finds the FirstError through the context's _private pointer, and the serror
    // hook routes the parser's reports to it.
    context->_private = &firstError;
    context->sax->serror = keepFirstError;
    // Cleared so that lastErrorWasMemory below sees only this parse.
    xmlResetLastError();
    xmlDocPtr parsed = xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()),
                                         nullptr, nullptr, loadOptions());
    // Out of memory, libxml2 can hand back a tree cut short that still claims to be well-formed.
    // A conversion that failed on the file's own bytes is no lack of memory, whatever libxml2
    // then says of the encoding.
    const bool outOfMemory =
        firstError.outOfMemory || context->errNo == XML_ERR_NO_MEMORY || side.outOfMemory() ||
        lastErrorWasMemory() ||
        (!side.conversionFailed() && encodingSwitchRanOutOfMemory(context, bytes));
    // An entity check runs only on a tree that is whole and well-formed. A hit rejects the tree,
    // so that a value is never silently missing its entity's text.
    const auto unread =
        parsed && context->wellFormed && !outOfMemory ? firstUnreadEntity(parsed) : std::nullopt;
    if (unread) {
        xmlFreeDoc(parsed);
        result.line = unread->line;
        result.message = spanishReason(*unread);
        doc_ = xmlNewDoc(asXml("1.0"));
        hadDeclaration_ = false;
    } else if (parsed && context->wellFormed && !outOfMemory) {
        doc_ = parsed;
        result.wellFormed = true;
        // Remembered so that saving writes a declaration only when the input had one.
        hadDeclaration_ = startsWithDeclaration(bytes);
    } else {
        if (parsed) {
            xmlFreeDoc(parsed);
        }
        // When no error-level report reached the handler, the context's last error is fed to it,
        // so the line and reason come from there.
        if (!firstError.seen) {
            if (const xmlError* last = xmlCtxtGetLastError(context)) {
                keepFirstError(context, const_cast<xmlErrorPtr>(last));
            }
        }
        result.line = firstError.line;
        // A failed conversion of the input's own bytes is worded as an encoding mismatch, whatever
        // code libxml2 gave.
        result.message =
            side.conversionFailed() ? notInItsEncoding(bytes) : spanishReason(firstError, bytes);
        doc_ = xmlNewDoc(asXml("1.0"));
        hadDeclaration_ = false;
    }
    // Freed before the memory exception, so nothing leaks. By this point doc_ already holds an
    // empty document in that case.
    xmlFreeParserCtxt(context);
    if (outOfMemory) {
        throw Error(kSinMemoria);
    }
    return result;
}

// ---- The document's nodes found and changed -----------------------------------------------------

std::vector<XmlNode> XmlDocument::selectNodes(const std::string& path) const {
    // Evaluated from the document node.
    return evaluate(doc_, nullptr, path);
}

XmlNode XmlDocument::selectSingleNode(const std::string& path) const {
    const auto nodes = selectNodes(path);
    return nodes.empty() ? XmlNode() : nodes.front();
}

XmlNode XmlDocument::documentElement() const {
    // With no root element, as after a failed load, this is the null node.
    return XmlNode(doc_ ? xmlDocGetRootElement(doc_) : nullptr);
}

XmlNode XmlDocument::createElement(const std::string& name) {
    // The new element belongs to this document but sits nowhere in the tree until it is appended.
    xmlNodePtr node = xmlNewDocNode(doc_, nullptr, asXml(name), nullptr);
    if (!node) {
        throw Error("No se puede crear el elemento XML " + name + ".");
    }
    return XmlNode(node);
}

void XmlDocument::appendChild(XmlNode child) {
    if (!child.valid()) {
        throw Error("No se puede añadir un nodo XML inexistente.");
    }
    // Linked under the document node itself, for example as the root element of a new document.
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc_), child.raw());
}

void XmlDocument::removeChild(XmlNode child) {
    // Only direct children of the document are accepted: the root, or top-level comments and
    // processing instructions.
    if (!child.valid() || child.raw()->parent != reinterpret_cast<xmlNodePtr>(doc_)) {
        throw Error("El nodo XML que se quiere quitar no es hijo del documento.");
    }
    xmlUnlinkNode(child.raw());
    xmlFreeNode(child.raw());
}

// ---- The declaration, and the document written --------------------------------------------------

std::string XmlDocument::declaredEncoding() const {
    return declaration().encoding;
}

XmlDeclaration XmlDocument::declaration() const {
    // Combines what the tree holds with whether the input had a declaration at all.
    return declarationOf(doc_, hadDeclaration_);
}

std::string XmlDocument::serialise() const {
    const std::string encoding = declaredEncoding();
    xmlBufferPtr buffer = xmlBufferCreate();
    // Doubling growth avoids a reallocation on each write while a large document is saved.
    xmlBufferSetAllocationScheme(buffer, XML_BUFFER_ALLOC_DOUBLEIT);
    // With no declaration in the input, none is written, so a round trip keeps the file's start as
    // it was.
    const int options = hadDeclaration_ ? 0 : XML_SAVE_NO_DECL;
    xmlSaveCtxtPtr save =
        xmlSaveToBuffer(buffer, encoding.empty() ? "UTF-8" : encoding.c_str(), options);
    // xmlSaveToBuffer returns null when, among other failures, libxml2 has no converter for the
    // declared encoding.
    if (!save) {
        xmlBufferFree(buffer);
        throw Error("No se puede escribir el documento XML en la codificación " + encoding + ".");
    }
    const long written = xmlSaveDoc(save, doc_);
    // Closing flushes the rest of the output into the buffer, so the buffer is read only after it.
    xmlSaveClose(save);
    std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                      static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    // Checked after the buffer is freed, so this failure path leaks nothing.
    if (written < 0) {
        throw Error("No se puede escribir el documento XML.");
    }
    return bytes;
}

void XmlDocument::save(const std::filesystem::path& path) const {
    const std::string encoding = declaredEncoding();
    platform::replaceFileAtomically(path, [&](const std::filesystem::path& temporary) {
        // The callback writes the temporary file through its descriptor; returning false reports
        // that the write failed.
        platform::writeThroughDescriptor(path, temporary, [&](int descriptor) {
            xmlSaveCtxtPtr save =
                xmlSaveToFd(descriptor, encoding.empty() ? "UTF-8" : encoding.c_str(),
                            hadDeclaration_ ? 0 : XML_SAVE_NO_DECL);
            if (!save) {
                return false;
            }
            const long written = xmlSaveDoc(save, doc_);
            // Closing flushes the remaining output, so its result counts as much as xmlSaveDoc's.
            return xmlSaveClose(save) >= 0 && written >= 0;
        });
    });
}

}  // namespace quimbo::access
