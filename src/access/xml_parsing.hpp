#pragma once

// What loading a document as a tree and reading it in one pass share: libxml2's safe set-up, the
// parser's options and the declaration a file opens with.

#include <string>

#include "access/xml_document.hpp"

namespace quimbo::access {

// libxml2 initialised once, with no external entity ever read and Windows-1252 known.
void installSafeDefaults();

// No network, no messages on the console, blank text between elements dropped (as MSXML does by
// default, preserveWhiteSpace false), short texts kept inside their nodes.
int loadOptions();

// True when the bytes open with an XML declaration, in UTF-8 (with or without a BOM) or UTF-16.
bool startsWithDeclaration(const std::string& bytes);

// What the declaration of a parsed document said, `present` telling whether there was one.
XmlDeclaration declarationOf(const _xmlDoc* document, bool present);

}  // namespace quimbo::access
