#include "access/xml_stream_reader.hpp"

#include <climits>
#include <cstring>
#include <exception>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "access/xml_parsing.hpp"

namespace quimbo::access {

namespace {

std::string_view viewOf(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// What the tree would know of an open element when it decides whether a blank text is kept:
// whether it has children, whether its first and last child are text, and whether a text of
// its own may have marked it as holding text (libxml2 marks it on some of its paths only).
struct OpenElement {
    bool hasChildren = false;
    bool firstIsText = false;
    bool lastIsText = false;
    bool mayBeMarked = false;
};

enum class BlankRule { Keep, Drop, Unknown };

bool allBlank(std::string_view piece) {
    for (const char c : piece) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
    }
    return true;
}

// The loaded tree's rule for a text of blanks only (libxml2 keeps or drops it by what follows
// it in the input and by the element's children so far), where it can be told without the tree.
BlankRule blankRule(const OpenElement& element, const xmlChar* next) {
    // libxml2 looks at the next character: only a tag or a carriage return may drop the blanks.
    const bool tagOrReturnFollows = next[0] == '<' || next[0] == '\r';
    if (!element.hasChildren) {
        const bool endTagFollows = next[0] == '<' && next[1] == '/';
        return !tagOrReturnFollows || endTagFollows ? BlankRule::Keep : BlankRule::Drop;
    }
    if (element.firstIsText || element.lastIsText) {
        return BlankRule::Keep;
    }
    if (element.mayBeMarked) {
        return BlankRule::Unknown;
    }
    return tagOrReturnFollows ? BlankRule::Drop : BlankRule::Keep;
}

class OnePass {
  public:
    OnePass(xmlParserCtxtPtr context, XmlStreamHandler& handler)
        : context_(context), handler_(handler) {}

    static OnePass& of(void* context) {
        return *static_cast<OnePass*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }

    bool handedBack() const { return handedBack_; }
    void rethrowAnyFailure() const {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

    // The tree has to be built after all: the pass stops here.
    void handBack() {
        handedBack_ = true;
        xmlStopParser(context_);
    }

    template <typename Step>
    void guarded(Step step) {
        if (handedBack_) {
            return;
        }
        try {
            step();
        } catch (...) {
            failure_ = std::current_exception();
            handBack();
        }
    }

    void startElement(const xmlChar* name, const xmlChar* uri, int attributeCount,
                      const xmlChar** attributes) {
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** attribute = attributes + 5 * i;
            const std::string_view value(reinterpret_cast<const char*>(attribute[3]),
                                         static_cast<std::size_t>(attribute[4] - attribute[3]));
            // A reference in a value reaches this pass unexpanded; xml:space changes the
            // tree's rule for blank text.
            const bool xmlSpace = viewOf(attribute[1]) == "xml" && viewOf(attribute[0]) == "space";
            if (value.find('&') != std::string_view::npos || xmlSpace) {
                handBack();
                return;
            }
        }
        childAdded(false);
        open_.emplace_back();
        handler_.startElement(viewOf(name), uri != nullptr,
                              XmlAttributes(attributes, attributeCount));
    }

    void endElement() {
        open_.pop_back();
        handler_.endElement();
    }

    void characters(const xmlChar* text, int length) {
        if (open_.empty()) {
            return;
        }
        const std::string_view piece(reinterpret_cast<const char*>(text),
                                     static_cast<std::size_t>(length));
        const xmlChar* next = context_->input->cur;
        // A character or entity reference comes through without the tree's rule for blanks:
        // the input then stands just after its ';'.
        const bool reference = next[-1] == ';';
        if (!reference && allBlank(piece)) {
            const BlankRule rule = blankRule(open_.back(), next);
            if (rule == BlankRule::Unknown) {
                handBack();
                return;
            }
            if (rule == BlankRule::Drop) {
                return;
            }
        }
        childAdded(true);
        open_.back().mayBeMarked = open_.back().mayBeMarked || !reference;
        handler_.text(piece);
    }

    // A CDATA section is text to the reader but not a text node to the rule for blanks.
    void cdata(const xmlChar* text, int length) {
        if (open_.empty()) {
            return;
        }
        childAdded(false);
        handler_.text(std::string_view(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(length)));
    }

    // A comment or processing instruction inside the root is a child that holds no text.
    void otherChild() {
        if (!open_.empty()) {
            childAdded(false);
        }
    }

  private:
    void childAdded(bool isText) {
        if (open_.empty()) {
            return;
        }
        OpenElement& parent = open_.back();
        if (!parent.hasChildren) {
            parent.firstIsText = isText;
        }
        parent.hasChildren = true;
        parent.lastIsText = isText;
    }

    xmlParserCtxtPtr context_;
    XmlStreamHandler& handler_;
    std::vector<OpenElement> open_;
    bool handedBack_ = false;
    std::exception_ptr failure_;
};

void onStartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar* uri, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    OnePass& pass = OnePass::of(context);
    pass.guarded([&] { pass.startElement(name, uri, attributeCount, attributes); });
}

void onEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    OnePass& pass = OnePass::of(context);
    pass.guarded([&] { pass.endElement(); });
}

void onCharacters(void* context, const xmlChar* text, int length) {
    OnePass& pass = OnePass::of(context);
    pass.guarded([&] { pass.characters(text, length); });
}

void onCdata(void* context, const xmlChar* text, int length) {
    OnePass& pass = OnePass::of(context);
    pass.guarded([&] { pass.cdata(text, length); });
}

void onComment(void* context, const xmlChar*) {
    OnePass::of(context).otherChild();
}

void onInstruction(void* context, const xmlChar*, const xmlChar*) {
    OnePass::of(context).otherChild();
}

void onDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    OnePass::of(context).handBack();
}

void onReference(void* context, const xmlChar*) {
    OnePass::of(context).handBack();
}

xmlEntityPtr onEntity(void* context, const xmlChar*) {
    OnePass::of(context).handBack();
    return nullptr;
}

void onError(void* context, xmlErrorPtr) {
    OnePass::of(context).handBack();
}

void installHandlers(xmlSAXHandler& sax) {
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startDocument = xmlSAX2StartDocument;  // keeps the declaration, as loading does
    sax.endDocument = xmlSAX2EndDocument;
    sax.startElementNs = onStartElement;
    sax.endElementNs = onEndElement;
    sax.characters = onCharacters;
    sax.cdataBlock = onCdata;
    sax.comment = onComment;
    sax.processingInstruction = onInstruction;
    sax.internalSubset = onDoctype;
    sax.externalSubset = onDoctype;
    sax.reference = onReference;
    sax.getEntity = onEntity;
    sax.serror = onError;
}

}  // namespace

std::optional<std::string_view> XmlAttributes::value(std::string_view name) const {
    for (int i = 0; i < count_; ++i) {
        const unsigned char** attribute = attributes_ + 5 * i;
        if (attribute[2] == nullptr && viewOf(attribute[0]) == name) {
            return std::string_view(reinterpret_cast<const char*>(attribute[3]),
                                    static_cast<std::size_t>(attribute[4] - attribute[3]));
        }
    }
    return std::nullopt;
}

std::optional<XmlDeclaration> readInOnePass(const std::string& bytes, XmlStreamHandler& handler) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    installSafeDefaults();
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        return std::nullopt;
    }
    installHandlers(*context->sax);
    OnePass pass(context, handler);
    context->_private = &pass;
    const SideErrors side;
    xmlResetLastError();
    // The document that comes back holds the declaration only: no element was given to it.
    xmlDocPtr declared = xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()),
                                           nullptr, nullptr, loadOptions());
    std::optional<XmlDeclaration> declaration;
    // A failed allocation is reported on the side as well: then the tree says what happened.
    const xmlError* last = xmlGetLastError();
    const bool outOfMemory = side.outOfMemory() || (last && last->code == XML_ERR_NO_MEMORY);
    if (!pass.handedBack() && !outOfMemory && !side.conversionFailed() && context->wellFormed &&
        declared) {
        declaration = declarationOf(declared, startsWithDeclaration(bytes));
    }
    xmlFreeDoc(declared);
    xmlFreeParserCtxt(context);
    pass.rethrowAnyFailure();
    return declaration;
}

}  // namespace quimbo::access
