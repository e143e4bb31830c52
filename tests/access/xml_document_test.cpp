/*
 * Covers XmlDocument over libxml2: loading from memory in several encodings, the Spanish reasons
 * and line numbers given for files that are not well-formed, and serialising and saving in the
 * declared encoding. It also covers refusing external and undeclared entities and entity bombs,
 * and staying correct when allocations fail. Several tests also pass the same bytes through the
 * seneca exchange readers, so a tree built by XmlDocument and the one-pass reader must agree.
 * FailingAllocations replaces libxml2's allocators for as long as it lives, so allocation failures
 * can be reached one at a time.
 */
#include "access/xml_document.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

#include <libxml/xmlmemory.h>

#include <cstdlib>
#include <cstring>

#include "common/error.hpp"
#include "seneca/exchange_document.hpp"
#include "seneca/exchange_reading.hpp"
#include "support/entity_bomb.hpp"
#include "support/error_of.hpp"
#include "support/temp_dir.hpp"
#include "text/codepage.hpp"

namespace quimbo::access {
namespace {

// One CURSOS_DEL_CENTRO record with a code and a name that holds accented and Ñ characters, so an
// encoding mistake shows up in the name.
const std::string kBody =
    "<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"CURSOS_DEL_CENTRO\"><grupo_datos>"
    "<dato nombre_dato=\"X\">6001</dato><dato nombre_dato=\"D\">Educación Ñ</dato>"
    "</grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>";

std::string cursoName(XmlDocument& tree) {
    const seneca::ExchangeDocument document = seneca::exchangeDocumentOf(tree);
    const auto records = seneca::recordsOf(document, seneca::kCursosDelCentro);
    return records.empty() ? "<none>" : records.front().value(1);
}

TEST(XmlDocument, IsoAndUtf8FilesGiveTheSameWindows1252Values) {
    XmlDocument utf8;
    ASSERT_TRUE(
        utf8.loadFromMemory("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kBody).wellFormed);
    XmlDocument latin1;
    const std::string isoBody =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + text::utf8ToCp1252(kBody);
    ASSERT_TRUE(latin1.loadFromMemory(isoBody).wellFormed);
    XmlDocument undeclared;
    ASSERT_TRUE(undeclared.loadFromMemory(kBody).wellFormed);
    // Values from the exchange document come out as Windows-1252 bytes, whatever encoding the file
    // used.
    EXPECT_EQ(cursoName(utf8), text::utf8ToCp1252("Educación Ñ"));
    EXPECT_EQ(cursoName(latin1), cursoName(utf8));
    EXPECT_EQ(cursoName(undeclared), cursoName(utf8));
    EXPECT_EQ(latin1.declaredEncoding(), "ISO-8859-1");
    // A file without a declaration reports an empty declared encoding and is read as UTF-8.
    EXPECT_EQ(undeclared.declaredEncoding(), "");
}

TEST(XmlDocument, SavesInTheDeclaredEncodingWithReferencesForWhatItCannotHold) {
    XmlDocument document;
    ASSERT_TRUE(document
                    .loadFromMemory("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                    "<!-- exportado -->\n<?pi dato?>\n<R/>")
                    .wellFormed);
    XmlNode root = document.documentElement();
    XmlNode child = document.createElement("dato");
    child.setText("Ñandú € <&>");
    root.appendChild(child);
    // Serialising keeps the declaration, the comment and the processing instruction. Letters that
    // ISO-8859-1 holds are written as its single bytes, while the euro sign, which it lacks,
    // becomes &#8364;. The <, & and > characters are escaped, and a newline ends the output.
    EXPECT_EQ(document.serialise(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- exportado -->\n<?pi dato?>\n"
              "<R><dato>\xD1"
              "and\xFA &#8364; &lt;&amp;&gt;</dato></R>\n");
}

TEST(XmlDocument, WithoutDeclarationSavesUtf8WithoutAddingOne) {
    XmlDocument document;
    ASSERT_TRUE(document.loadFromMemory("<R>año</R>").wellFormed);
    // With no declaration the text stays UTF-8 and no declaration is added. Only a final newline
    // is added.
    EXPECT_EQ(document.serialise(), "<R>año</R>\n");
}

TEST(XmlDocument, SaysInSpanishWhyAFileIsNotWellFormedAndWhere) {
    struct Case {
        const char* what;
        std::string bytes;
        int line;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", 1, "el archivo está vacío"},
        {"blank lines only", "\n\n  \n", 4, "el archivo está vacío"},
        {"a letter", "Estimada directora:\n", 1, "no es XML: no empieza por una etiqueta"},
        {"cut short", "<SERVICIO>\n<BLOQUE_DATOS>\n<grupo_datos>", 3,
         "el archivo está cortado: termina antes de cerrar sus etiquetas"},
        {"a closing tag that does not match", "<SERVICIO>\n<BLOQUE_DATOS>\n</SERVICIO>", 3,
         "una etiqueta de cierre no corresponde a la que abrió"},
        {"Latin-1 bytes in a file that declares nothing", "<R>Educaci\xF3n</R>", 1,
         "no está en UTF-8 y no declara en qué codificación está"},
        {"Latin-1 bytes in a file that declares UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>Educaci\xF3n</R>", 2,
         "no está en la codificación que declara (UTF-8)"},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"KLINGON-1\"?><R/>", 1,
         "declara una codificación que no se conoce (KLINGON-1)"},
        {"a control character", "<R>a\x01</R>", 1, "contiene un carácter que XML no admite"},
        {"two roots", "<R/>\n<S/>", 2, "hay algo más después del final del documento"},
        {"an undeclared entity", "<R>&nada;</R>", 1, "usa entidades que no se pueden leer"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        const XmlLoadResult result = document.loadFromMemory(c.bytes);
        EXPECT_FALSE(result.wellFormed) << c.what;
        EXPECT_EQ(result.line, c.line) << c.what;
        EXPECT_EQ(result.message, c.reason) << c.what;
        // A failed load leaves no root, and queries return nothing instead of a partial tree.
        EXPECT_FALSE(document.documentElement().valid()) << c.what;
        EXPECT_TRUE(document.selectNodes("/SERVICIO/BLOQUE_DATOS").empty()) << c.what;
    }
}

// libxml2's allocations fail from the n-th on, as on a machine out of memory.
class FailingAllocations {
  public:
    explicit FailingAllocations(std::int64_t allowed) {
        // The current allocators are saved first, so the destructor can put them back.
        xmlMemGet(&free_, &malloc_, &realloc_, &strdup_);
        left_ = allowed;
        // Freeing goes through std::free because every block from the replacements comes from
        // std::malloc or std::realloc.
        xmlMemSetup(std::free, allocate, reallocate, duplicate);
    }
    ~FailingAllocations() { xmlMemSetup(free_, malloc_, realloc_, strdup_); }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    // Allocations not yet used. Starting from a huge allowance, the drop in this count gives how
    // many allocations a load needs.
    static std::int64_t left() { return left_; }

  private:
    // Each call uses up one allowance. With n allowed, the first n succeed and every later one
    // returns null. For example, allowed 2 gives left 1 then 0 (both succeed), then -1, which
    // fails.
    static void* allocate(std::size_t size) { return --left_ < 0 ? nullptr : std::malloc(size); }
    static void* reallocate(void* block, std::size_t size) {
        return --left_ < 0 ? nullptr : std::realloc(block, size);
    }
    static char* duplicate(const char* text) {
        if (--left_ < 0) {
            return nullptr;
        }
        char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
        return copy ? std::strcpy(copy, text) : nullptr;
    }
    // Static because libxml2 calls the allocators as plain functions with no context, so only one
    // FailingAllocations can be active at a time.
    static inline std::int64_t left_ = 0;
    xmlFreeFunc free_ = nullptr;
    xmlMallocFunc malloc_ = nullptr;
    xmlReallocFunc realloc_ = nullptr;
    xmlStrdupFunc strdup_ = nullptr;
};

// A file whose bytes its declared encoding cannot hold is refused as not well-formed, never
// taken for a lack of memory: libxml2 says of both that the encoding is not supported.
TEST(XmlDocument, BytesItsEncodingCannotHoldAreNoLackOfMemory) {
    // Three files whose bytes cannot be decoded in the encoding they declare, in an attribute and
    // in element text.
    const std::string files[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-88591-1\"?><R a=\"" + std::string(14, '\xFF') +
            "\"/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-3\"?><R a=\"\xA5\xA5\xA5\xA5\"/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-3\"?>\n<R>\xA5\xA5\xA5</R>",
    };
    for (const std::string& bytes : files) {
        XmlDocument document;
        XmlLoadResult result;
        // Neither load may throw, because a lack of memory is reported by throwing. Both must
        // instead report not well-formed, with no mention of memory.
        EXPECT_EQ(test::errorOf([&] { result = document.loadFromMemory(bytes); }), test::kNoError)
            << bytes;
        EXPECT_FALSE(result.wellFormed) << bytes;
        EXPECT_EQ(result.message.find("memoria"), std::string::npos) << result.message;
        seneca::ExchangeDocument read;
        EXPECT_EQ(test::errorOf([&] { result = seneca::readExchangeDocument(bytes, read); }),
                  test::kNoError)
            << bytes;
        EXPECT_FALSE(result.wellFormed) << bytes;
    }
}

// Out of memory, libxml2 may hand back a tree cut short that claims to be whole; the document
// either holds every record or says that memory ran out, at whatever allocation it ran out.
TEST(XmlDocument, OutOfMemoryNeverPassesForAWholeDocument) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SERVICIO><BLOQUE_DATOS>"
        "<grupo_datos seq=\"EMPLEADOS\">";
    // Two hundred records give enough allocations that many failure points fall inside the
    // records, not only in the header.
    for (int i = 0; i < 200; ++i) {
        xml += "<grupo_datos><dato nombre_dato=\"X\">" + std::to_string(i) +
               "</dato><dato nombre_dato=\"N\">Nombre " + std::to_string(i) +
               "</dato></grupo_datos>";
    }
    xml += "</grupo_datos></BLOQUE_DATOS></SERVICIO>";
    // Allocations fail while the file is parsed, the step that can hand back a tree cut short.
    // (The records are then read with memory to spare: libxml2 2.9.14 frees its XPath parser
    // context twice when an allocation fails inside xmlXPathEval, a crash of the library's own.)
    const auto readAll = [&xml](std::optional<std::int64_t> allowed) {
        XmlDocument document;
        {
            // The allocation limit covers only the parse and is lifted before the records are
            // read.
            std::optional<FailingAllocations> failing;
            if (allowed) {
                failing.emplace(*allowed);
            }
            if (!document.loadFromMemory(xml).wellFormed) {
                return std::string("not well-formed");
            }
        }
        std::string values;
        const seneca::ExchangeDocument read = seneca::exchangeDocumentOf(document);
        for (const seneca::Record& record : seneca::recordsOf(read, "EMPLEADOS")) {
            values += record.value(0) + "=" + record.value(1) + ";";
        }
        return values;
    };
    // The runs read in one pass first and build the tree only when that pass hands back.
    const auto readAsRuns = [&xml](std::optional<std::int64_t> allowed) {
        seneca::ExchangeDocument read;
        {
            std::optional<FailingAllocations> failing;
            if (allowed) {
                failing.emplace(*allowed);
            }
            if (!seneca::readExchangeDocument(xml, read).wellFormed) {
                return std::string("not well-formed");
            }
        }
        std::string values;
        for (const seneca::Record& record : seneca::recordsOf(read, "EMPLEADOS")) {
            values += record.value(0) + "=" + record.value(1) + ";";
        }
        return values;
    };
    const std::string whole = readAll(std::nullopt);
    // Both readers must agree on the full result before any failures are injected.
    ASSERT_EQ(readAsRuns(std::nullopt), whole);
    const std::int64_t plenty = std::int64_t{1} << 40;
    std::int64_t needed = 0;
    {
        XmlDocument document;
        FailingAllocations counting(plenty);
        document.loadFromMemory(xml);
        // A load with an allowance that cannot run out measures how many allocations parsing this
        // document takes.
        needed = plenty - FailingAllocations::left();
    }
    // More than 200 allocations show that the measured load really parsed the records, so the
    // sweep below covers them.
    ASSERT_GT(needed, 200);
    for (const auto& reader :
         {std::function<std::string(std::optional<std::int64_t>)>(readAll),
          std::function<std::string(std::optional<std::int64_t>)>(readAsRuns)}) {
        int refused = 0;
        // Steps of 1 + needed/400 give about 400 runs per reader. For example, needed = 4000 gives
        // a step of 11, trying 0, 11, 22 and so on up to 3993.
        for (std::int64_t allowed = 0; allowed < needed; allowed += 1 + needed / 400) {
            std::string read;
            const std::string error = test::errorOf([&] { read = reader(allowed); });
            // A run either throws the out-of-memory error or returns every record. A "not
            // well-formed" result or a shorter list fails the comparison below.
            if (error != test::kNoError) {
                EXPECT_TRUE(test::mentions(error, "No hay memoria suficiente"));
                ++refused;
                continue;
            }
            EXPECT_EQ(read, whole) << "with " << allowed << " of " << needed << " allocations";
        }
        // At least one run must have hit the limit, or the sweep proved nothing.
        EXPECT_GT(refused, 0);
    }
}

TEST(XmlDocument, NeverReadsAnExternalEntity) {
    test::TempDir dir;
    test::writeFile(dir / "secreto.txt", "CONTRASEÑA");
    const std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY x SYSTEM \"file://" +
                            (dir / "secreto.txt").string() + "\">]><R>&x;</R>";
    XmlDocument document;
    // The load result is ignored. Whether it succeeds or not, the referenced file's text must
    // appear neither in the element text nor in the output.
    document.loadFromMemory(xml);
    EXPECT_EQ(document.documentElement().text().find("CONTRASE"), std::string::npos);
    EXPECT_EQ(document.serialise().find("CONTRASE"), std::string::npos);
}

// An entity whose text the file does not hold (declared as another file, or declared nowhere
// the parser reads) would leave a hole in a value; the load stops naming it. Entities that the
// file declares with their text, the predefined ones and character references read as ever.
TEST(XmlDocument, AnEntityWhoseTextIsNotInTheFileStopsTheLoadNamingIt) {
    struct Case {
        const char* what;
        std::string bytes;
        int line;
        std::string reason;
    };
    // Each case points at the line where the entity is used and names the entity. It also says
    // whether its text lies in another file or is declared nowhere, for both element text and
    // attribute values.
    const Case cases[] = {
        {"declared as another file",
         "<!DOCTYPE SERVICIO [ <!ENTITY x SYSTEM \"otro.txt\"> ]>\n<SERVICIO>\n<m>Lengua "
         "&x;</m></SERVICIO>",
         3,
         "usa la entidad &x;, cuyo texto está en otro archivo (otro.txt), que no se lee: ese "
         "dato quedaría incompleto"},
        {"declared in a DTD that is not read",
         "<!DOCTYPE SERVICIO SYSTEM \"seneca.dtd\">\n<SERVICIO><m>a</m>\n<m>b &y;</m></SERVICIO>",
         3,
         "usa la entidad &y;, que no está declarada en el archivo: ese dato quedaría "
         "incompleto"},
        {"in an attribute",
         "<!DOCTYPE SERVICIO SYSTEM \"seneca.dtd\">\n<SERVICIO><m a=\"&z;\"/></SERVICIO>", 2,
         "usa la entidad &z;, que no está declarada en el archivo: ese dato quedaría "
         "incompleto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument document;
        const XmlLoadResult result = document.loadFromMemory(c.bytes);
        EXPECT_FALSE(result.wellFormed);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.message, c.reason);
        EXPECT_FALSE(document.documentElement().valid());
    }
    XmlDocument internal;
    ASSERT_TRUE(internal
                    .loadFromMemory("<!DOCTYPE R [<!ENTITY len \"Lengua Castellana\">]>"
                                    "<R a=\"&len;\"><m>&len; y &amp; &#233;&lt;</m></R>")
                    .wellFormed);
    // text() gives UTF-8: the declared entity expands, &amp; and &lt; become characters, and
    // &#233; becomes its two UTF-8 bytes.
    EXPECT_EQ(internal.documentElement().text(), "Lengua Castellana y & \xC3\xA9<");
    EXPECT_EQ(internal.documentElement().attribute("a"), "Lengua Castellana");
}

TEST(XmlDocument, RefusesAnEntityExpansionBomb) {
    // A prologue from the test helper with 12 levels, used by expanding its top entity in the
    // root.
    const std::string xml = test::entityBombPrologue("R", 12) + "<R>&a12;</R>";
    XmlDocument document;
    const XmlLoadResult result = document.loadFromMemory(xml);
    EXPECT_FALSE(result.wellFormed);
    EXPECT_EQ(result.message, "usa entidades que no se pueden leer");
    // The refused load must not have built a huge expanded text along the way.
    EXPECT_LT(document.documentElement().text().size(), 1000000U);
}

TEST(XmlDocument, TextJoinsDescendantsAndXmlStartsWithTheStartTag) {
    XmlDocument document;
    ASSERT_TRUE(document.loadFromMemory("<R><a k=\"1\" j=\"2\">x<b>y</b>z</a></R>").wellFormed);
    const XmlNode a = document.selectSingleNode("/R/a");
    // text() joins the text of all descendants in document order.
    EXPECT_EQ(a.text(), "xyz");
    // xml() starts at the node's own start tag and keeps its attributes in their order.
    EXPECT_EQ(a.xml(), "<a k=\"1\" j=\"2\">x<b>y</b>z</a>");
    // A path that matches nothing gives an invalid node, not an error.
    EXPECT_FALSE(document.selectSingleNode("/R/c").valid());
}

TEST(XmlDocument, SaveReplacesTheTargetOnlyWhenComplete) {
    test::TempDir dir;
    test::writeFile(dir / "salida.xml", "anterior");
    XmlDocument document;
    ASSERT_TRUE(document.loadFromMemory("<R/>").wellFormed);
    document.save(dir / "salida.xml");
    EXPECT_EQ(test::readFile(dir / "salida.xml"), "<R/>\n");
    // A save into a missing directory throws.
    EXPECT_THROW(document.save(dir / "no-existe" / "salida.xml"), Error);
    // The directory holds only salida.xml, so neither save left a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

}  // namespace
}  // namespace quimbo::access
