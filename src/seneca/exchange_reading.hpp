#pragma once

// Reading a Séneca file into an ExchangeDocument: in one pass over the parser when the file is
// plain, as Séneca's are, and through libxml2's whole tree otherwise, with the same outcome.

#include <filesystem>
#include <optional>
#include <string>

#include "access/xml_document.hpp"
#include "seneca/exchange_document.hpp"

namespace quimbo::seneca {

// Reads the file into `document`; a file that is not well-formed leaves it empty and the result
// says why, in the words of loading the tree.
access::XmlLoadResult loadExchangeDocument(const std::filesystem::path& file,
                                           ExchangeDocument& document);
access::XmlLoadResult readExchangeDocument(const std::string& bytes, ExchangeDocument& document);

// A file that declares a single-byte encoding of Western Europe while all its bytes read as UTF-8,
// some of them beyond ASCII: what Notepad leaves when a Séneca file is corrected by hand and saved.
// Its bytes with the declaration saying UTF-8 and the encoding it declared; nothing otherwise.
struct Redeclared {
    std::string bytes;
    std::string declared;
};
std::optional<Redeclared> redeclaredAsUtf8(const std::string& bytes);

// The two ways on their own: the one pass (nothing when the file needs the tree) and the tree's.
std::optional<ExchangeDocument> readInOnePass(const std::string& bytes);
ExchangeDocument exchangeDocumentOf(const access::XmlDocument& tree);

}  // namespace quimbo::seneca
