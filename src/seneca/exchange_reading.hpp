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

// The two ways on their own: the one pass (nothing when the file needs the tree) and the tree's.
std::optional<ExchangeDocument> readInOnePass(const std::string& bytes);
ExchangeDocument exchangeDocumentOf(const access::XmlDocument& tree);

}  // namespace quimbo::seneca
