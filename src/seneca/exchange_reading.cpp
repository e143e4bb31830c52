// Reading a Séneca file into an ExchangeDocument, in divisions: records, and the envelope followed
// as the parser goes; the document read in one pass or through libxml2's whole tree; and a file
// declared in a Western single-byte encoding but re-saved as UTF-8, read as what it is.

#include "seneca/exchange_reading.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <vector>

#include "access/xml_stream_reader.hpp"
#include "platform/atomic_file.hpp"
#include "text/codepage.hpp"

namespace quimbo::seneca {

namespace {

// ---- Records, and the envelope followed as the parser goes --------------------------------------

constexpr const char* kRecordsPath = "/SERVICIO/BLOQUE_DATOS/grupo_datos";

// Takes only the node's direct dato children, in order, so a group's own values stay apart from
// those of its nested grupo_datos, which exchangeDocumentOf reads as records of their own.
Record recordOf(const access::XmlNode& node) {
    Record record;
    for (const access::XmlNode& dato : node.childElements("dato")) {
        record.add(datoFromUtf8(dato.text(), dato.attribute("nombre_dato")));
    }
    return record;
}

// Follows the envelope as the parser goes: depth 0 is the root, 1 BLOQUE_DATOS, 2 a group,
// 3 a group's value or record, 4 a record's value.
class EnvelopeReader : public access::XmlStreamHandler {
  public:
    // `document` must outlive the reader; groups and firstGroupText are appended to it as the
    // parser calls back.
    explicit EnvelopeReader(ExchangeDocument& document) : document_(document) {}

    void startElement(std::string_view name, bool inNamespace,
                      const access::XmlAttributes& attributes) override {
        // depth_ counts the elements already open, so `depth` is this element's own level (root
        // 0); every start raises it, ignored elements included, so each endElement comes back to
        // the same level.
        const int depth = depth_++;
        // Namespaced elements never match, as the unprefixed path of the tree reading would not
        // select them either.
        const auto named = [&](std::string_view wanted) { return !inNamespace && name == wanted; };
        if (depth == 0) {
            document_.rootTipo = std::string(attributes.value("tipo").value_or(""));
            inServicio_ = named("SERVICIO");
        } else if (depth == 1) {
            // blockSeen_ lets only the first BLOQUE_DATOS under SERVICIO feed firstGroupText,
            // while groups of any later block are still read, as the tree's path selects them all.
            inBlock_ = inServicio_ && named("BLOQUE_DATOS");
            firstBlock_ = inBlock_ && !blockSeen_;
            blockSeen_ = blockSeen_ || inBlock_;
        } else if (depth == 2 && inBlock_) {
            // The block's first element marks the first group whatever its name, matching
            // firstChildElement in exchangeDocumentOf.
            if (firstBlock_ && !firstGroupTaken_) {
                firstGroupTaken_ = true;
                inFirstGroup_ = true;
            }
            // An element that is not grupo_datos is skipped with its content, though its text may
            // still feed firstGroupText.
            inGroup_ = named("grupo_datos");
            if (inGroup_) {
                document_.groups.push_back(
                    {std::string(attributes.value("seq").value_or("")), {}, {}});
            }
        } else if (depth == 3 && inGroup_) {
            // At level 3 a nested grupo_datos starts a record and a dato is one of the group's own
            // values; inRecord_ is set anew by every element at this level.
            inRecord_ = named("grupo_datos");
            if (!inRecord_ && named("dato")) {
                startDato(depth, attributes);
            }
        } else if (depth == 4 && inRecord_ && named("dato")) {
            startDato(depth, attributes);
        }
    }

    // Text may arrive in pieces and from elements nested inside a dato or the first group;
    // appending them all gives the element's whole text.
    void text(std::string_view piece) override {
        if (datoDepth_ >= 0) {
            datoText_ += piece;
        }
        if (inFirstGroup_) {
            document_.firstGroupText += piece;
        }
    }

    void endElement() override {
        const int depth = --depth_;
        // A dato ends when the depth falls back to where it started: at level 3 it belongs to the
        // group, at level 4 to the current record.
        if (depth == datoDepth_) {
            (depth == 3 ? groupValues_ : recordValues_)
                .push_back(datoFromUtf8(datoText_, std::move(nombreDato_)));
            datoDepth_ = -1;
        }
        if (depth == 3 && inRecord_) {
            document_.groups.back().records.emplace_back(taken(recordValues_));
            inRecord_ = false;
        } else if (depth == 2) {
            // The group's values are stored only when the group ends, since they may stand after
            // its records; the flags are cleared for any level-2 element.
            if (inGroup_) {
                document_.groups.back().values = Record(taken(groupValues_));
            }
            inGroup_ = false;
            inFirstGroup_ = false;
        } else if (depth == 1) {
            inBlock_ = false;
        }
    }

  private:
    // The values gathered, in a vector of their own size; the gathering one keeps its room.
    static std::vector<Dato> taken(std::vector<Dato>& values) {
        // For example, with records of 6 values each stored record gets a vector of exactly 6,
        // while recordValues_ keeps its capacity for the next one.
        std::vector<Dato> exact(std::make_move_iterator(values.begin()),
                                std::make_move_iterator(values.end()));
        values.clear();
        return exact;
    }

    void startDato(int depth, const access::XmlAttributes& attributes) {
        // datoDepth_ at -1 means no dato is open, so text outside one is not gathered as a value.
        datoDepth_ = depth;
        datoText_.clear();
        nombreDato_ = std::string(attributes.value("nombre_dato").value_or(""));
    }

    ExchangeDocument& document_;
    int depth_ = 0;
    bool inServicio_ = false;
    bool inBlock_ = false;
    bool firstBlock_ = false;
    bool blockSeen_ = false;
    bool firstGroupTaken_ = false;
    bool inFirstGroup_ = false;
    bool inGroup_ = false;
    bool inRecord_ = false;
    int datoDepth_ = -1;
    std::string datoText_;
    std::string nombreDato_;
    std::vector<Dato> groupValues_;
    std::vector<Dato> recordValues_;
};

}  // namespace

// ---- One pass, or the whole tree ----------------------------------------------------------------

std::optional<ExchangeDocument> readInOnePass(const std::string& bytes) {
    ExchangeDocument document;
    EnvelopeReader reader(document);
    // No declaration means the one pass could not read the file; the partly filled document is
    // dropped and the caller falls back to the tree.
    const auto declaration = access::readInOnePass(bytes, reader);
    if (!declaration) {
        return std::nullopt;
    }
    document.declaration = *declaration;
    return document;
}

ExchangeDocument exchangeDocumentOf(const access::XmlDocument& tree) {
    ExchangeDocument document;
    document.declaration = tree.declaration();
    document.rootTipo = tree.documentElement().attribute("tipo");
    // Mirrors inFirstGroup_ in EnvelopeReader: the text of the block's first element, whatever its
    // name.
    document.firstGroupText =
        tree.selectSingleNode("/SERVICIO/BLOQUE_DATOS").firstChildElement().text();
    for (const access::XmlNode& node : tree.selectNodes(kRecordsPath)) {
        Group group{node.attribute("seq"), recordOf(node), {}};
        for (const access::XmlNode& child : node.childElements("grupo_datos")) {
            group.records.push_back(recordOf(child));
        }
        document.groups.push_back(std::move(group));
    }
    return document;
}

access::XmlLoadResult readExchangeDocument(const std::string& bytes, ExchangeDocument& document) {
    // The one pass is tried first; only when it fails is the tree loaded, and its result is
    // returned, whatever it says, with the document built from that tree.
    if (auto read = readInOnePass(bytes)) {
        document = std::move(*read);
        // A successful pass reports only wellFormed; every other field keeps XmlLoadResult's
        // default.
        access::XmlLoadResult result;
        result.wellFormed = true;
        return result;
    }
    access::XmlDocument tree;
    const access::XmlLoadResult result = tree.loadFromMemory(bytes);
    document = exchangeDocumentOf(tree);
    return result;
}

// ---- A file re-saved as UTF-8, and a file loaded ------------------------------------------------

namespace {

// The names under which files of Western Europe declare a single-byte encoding.
bool isWesternSingleByte(std::string declared) {
    // Upper-casing the copy makes the match case-insensitive, e.g. "iso-8859-1" finds
    // "ISO-8859-1"; the unsigned char keeps toupper defined for bytes above 0x7F.
    std::transform(declared.begin(), declared.end(), declared.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const std::set<std::string> names = {
        "ISO-8859-1",   "ISO8859-1",   "ISO_8859-1", "LATIN1",  "LATIN-1",
        "L1",           "ISO-8859-15", "ISO8859-15", "LATIN-9", "LATIN9",
        "WINDOWS-1252", "CP1252",      "US-ASCII",   "ASCII"};
    return names.contains(declared);
}

}  // namespace

std::optional<Redeclared> redeclaredAsUtf8(const std::string& bytes) {
    // A UTF-8 byte order mark is skipped so the declaration is found after it; the mark stays in
    // the bytes returned.
    const std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.compare(start, 5, "<?xml") != 0) {
        return std::nullopt;
    }
    const std::size_t end = bytes.find("?>", start);
    const std::size_t name = bytes.find("encoding", start);
    if (end == std::string::npos || name == std::string::npos || name > end) {
        return std::nullopt;
    }
    const std::size_t open = bytes.find_first_of("\"'", name);
    // A missing quote gives npos, which lies past `end`, so bytes[open] is read only inside the
    // declaration.
    const std::size_t close = open > end ? std::string::npos : bytes.find(bytes[open], open + 1);
    if (close == std::string::npos || close > end) {
        return std::nullopt;
    }
    const std::string declared = bytes.substr(open + 1, close - open - 1);
    const bool beyondAscii = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // A file all in ASCII reads the same either way and is left alone; the whole file, not only
    // its declaration, must be valid UTF-8.
    if (!isWesternSingleByte(declared) || !beyondAscii || !text::isUtf8(bytes)) {
        return std::nullopt;
    }
    // Only the quoted name is replaced: encoding="ISO-8859-1" becomes encoding="UTF-8", keeping
    // the quote character and every other byte.
    return Redeclared{bytes.substr(0, open + 1) + "UTF-8" + bytes.substr(close), declared};
}

access::XmlLoadResult loadExchangeDocument(const std::filesystem::path& file,
                                           ExchangeDocument& document) {
    const std::string bytes = platform::readWholeFile(file);
    if (auto redeclared = redeclaredAsUtf8(bytes)) {
        const access::XmlLoadResult result = readExchangeDocument(redeclared->bytes, document);
        // Set after reading, because readExchangeDocument replaces the whole document and would
        // drop it.
        document.declaredButUtf8 = redeclared->declared;
        return result;
    }
    return readExchangeDocument(bytes, document);
}

}  // namespace quimbo::seneca
