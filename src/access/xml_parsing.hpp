#pragma once

// What loading a document as a tree and reading it in one pass share: libxml2's safe set-up, the
// parser's options and the declaration a file opens with.

#include <string>

#include "access/xml_document.hpp"

struct _xmlError;

namespace quimbo::access {

// libxml2 initialised once, with no external entity ever read and Windows-1252 known.
void installSafeDefaults();

// No network, no messages on the console, blank text between elements dropped (as MSXML does by
// default, preserveWhiteSpace false), short texts kept inside their nodes.
int loadOptions();

// True when the bytes open with an XML declaration, in UTF-8 (with or without a BOM) or UTF-16.
bool startsWithDeclaration(const std::string& bytes);

// A text of libxml2's (UTF-8, xmlChar being unsigned char) as a string; empty for none.
std::string fromXml(const unsigned char* text);

// What the declaration of a parsed document said, `present` telling whether there was one.
XmlDeclaration declarationOf(const _xmlDoc* document, bool present);

// While it lives, what libxml2 reports outside any parser (a conversion from the declared
// encoding that fails, a buffer that cannot grow) is recorded here and printed nowhere; the
// parser's own errors still go to the parser's handler.
class SideErrors {
  public:
    SideErrors();
    ~SideErrors();
    SideErrors(const SideErrors&) = delete;
    SideErrors& operator=(const SideErrors&) = delete;

    bool conversionFailed() const { return conversionFailed_; }
    bool outOfMemory() const { return outOfMemory_; }

  private:
    static void keep(void* self, _xmlError* error);

    bool conversionFailed_ = false;
    bool outOfMemory_ = false;
    void (*previous_)(void*, _xmlError*) = nullptr;
    void* previousContext_ = nullptr;
};

}  // namespace quimbo::access
