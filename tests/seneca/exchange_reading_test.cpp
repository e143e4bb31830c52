/*
 * Checks that the one-pass reader of Séneca exchange files agrees with the route through the XML
 * tree. readInOnePass may hand a document back as absent; byTheTree loads it with XmlDocument and
 * converts it with exchangeDocumentOf. readExchangeDocument must match the tree whether or not the
 * one pass could read the document. describe turns a document into text so a mismatch shows line
 * by line, and operator== is checked as well. Files that are not well-formed must be refused by
 * both readers, with the tree's own message and line.
 */
#include "seneca/exchange_reading.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "access/xml_document.hpp"
#include "platform/atomic_file.hpp"
#include "support/seneca_builder.hpp"
#include "text/codepage.hpp"

namespace quimbo::seneca {
namespace {

// Everything a document holds for the conversions, one line each, so that a difference shows.
std::string describe(const ExchangeDocument& document) {
    const access::XmlDeclaration& d = document.declaration;
    // to_string of the bools prints 1 or 0. The brackets around encoding, tipo and first text make
    // an empty or blank value visible.
    std::string text = "declaration " + std::to_string(d.present) + " " + d.version + " [" +
                       d.encoding + "] " + std::to_string(d.standalone) + "\ntipo [" +
                       document.rootTipo + "]\nfirst [" + document.firstGroupText + "]\n";
    const auto describeRecord = [&text](const Record& record) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            // raw, not value, is printed so that any difference in the blanks kept by the two
            // readers shows up.
            text += "  " + record.nombreDato(i) + "=[" + record.raw(i) + "]";
        }
        text += "\n";
    };
    for (const Group& group : document.groups) {
        text += "group [" + group.seq + "]";
        // A group's own values go first on its line, and each nested record follows on a line of
        // its own.
        describeRecord(group.values);
        for (const Record& record : group.records) {
            text += " record";
            describeRecord(record);
        }
    }
    return text;
}

ExchangeDocument byTheTree(const std::string& bytes) {
    access::XmlDocument tree;
    // A failed load is reported, but the conversion still runs. So the cases here are only ones
    // the tree accepts; malformed files are checked separately in the last test.
    EXPECT_TRUE(tree.loadFromMemory(bytes).wellFormed) << bytes;
    return exchangeDocumentOf(tree);
}

std::string envelope(const std::string& block) {
    // Wraps a data block in a UTF-8 declaration and a SERVICIO root of module EXPORTACION.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SERVICIO modulo=\"EXPORTACION\">"
           "<BLOQUE_DATOS>" +
           block + "</BLOQUE_DATOS></SERVICIO>";
}

// One document to read. With `onePass` false, the one pass may read it or hand it back, but it may
// never read it differently from the tree.
struct Case {
    const char* what;
    std::string bytes;
    bool onePass;  // plain enough to be read without the tree
};

// Each document is read both ways; the one pass must give what the tree gives, or hand the
// document back. The blank texts are where the tree's rule is subtle: libxml2 drops a blank text
// by what follows it and by the element's children so far.
TEST(ExchangeReading, OnePassReadsWhatTheTreeHoldsOrHandsTheDocumentBack) {
    // The school year group holds its two values directly, with no nested records. The units group
    // holds one record of two values.
    const std::string year =
        "<grupo_datos seq=\"ANNO_ACADEMICO\"><dato nombre_dato=\"C_ANNO\">2026</dato>"
        "<dato nombre_dato=\"F_INICIO\">15/09/2026</dato></grupo_datos>";
    const std::string unit =
        "<grupo_datos seq=\"UNIDADES\"><grupo_datos><dato nombre_dato=\"X\">1</dato>"
        "<dato nombre_dato=\"N\">1º A</dato></grupo_datos></grupo_datos>";
    // The cases marked false hold what the one pass may leave to the tree: a reference in an
    // attribute, xml:space, a document type with an entity, and blanks whose keeping depends on
    // the parser.
    const Case cases[] = {
        {"the miniature school", test::miniatureSchool().xml(), true},
        {"indented with line feeds",
         envelope("\n  <grupo_datos seq=\"ANNO_ACADEMICO\">\n    <dato>2026</dato>\n    "
                  "<dato>x</dato>\n  </grupo_datos>\n  <grupo_datos seq=\"UNIDADES\">\n    "
                  "<grupo_datos>\n      <dato nombre_dato=\"X\">1</dato>\n    </grupo_datos>\n"
                  "  </grupo_datos>\n"),
         true},
        {"indented with CR LF",
         envelope("\r\n\t<grupo_datos seq=\"ANNO_ACADEMICO\">\r\n\t\t<dato>2026</dato>\r\n\t"
                  "</grupo_datos>\r\n\t<grupo_datos seq=\"UNIDADES\">\r\n\t\t<grupo_datos>\r\n"
                  "\t\t\t<dato> 1 </dato>\r\n\t\t</grupo_datos>\r\n\t</grupo_datos>\r\n"),
         true},
        {"values of blanks only",
         envelope(year +
                  "<grupo_datos seq=\"UNIDADES\"><grupo_datos><dato> </dato><dato>\r\n</dato>"
                  "<dato>  \r\n  </dato><dato>\t</dato><dato></dato><dato/></grupo_datos>"
                  "</grupo_datos>"),
         true},
        {"references in values",
         envelope(year + "<grupo_datos seq=\"UNIDADES\"><grupo_datos><dato>a &amp; b</dato>"
                         "<dato>&#241;&lt;&#32;</dato><dato>&#32;<b/>x</dato><dato>&#10;</dato>"
                         "</grupo_datos></grupo_datos>"),
         true},
        {"markup inside values",
         envelope(year + "<grupo_datos seq=\"UNIDADES\"><grupo_datos><dato>a<b>c</b> d</dato>"
                         "<dato> <i>x</i> </dato><dato><!-- nota --> y <?pi z?></dato>"
                         "<dato><![CDATA[ <&> ]]> </dato></grupo_datos></grupo_datos>"),
         true},
        {"text among the school year's values",
         envelope("<grupo_datos seq=\"ANNO_ACADEMICO\">20<dato>26</dato> <dato>x</dato>\n"
                  "</grupo_datos>" +
                  unit),
         true},
        // Whether the tree keeps the blank after the second value depends on the parser's path
        // through "é": the one pass cannot tell.
        {"text between the school year's values only",
         envelope("<grupo_datos seq=\"ANNO_ACADEMICO\"><dato>1</dato>é<dato>2</dato> "
                  "<dato>3</dato>\n</grupo_datos>" +
                  unit),
         false},
        {"a first element that is not a group",
         envelope("<aviso>20<b>26</b></aviso>" + year + unit), true},
        {"comments and instructions everywhere",
         "<?xml version=\"1.0\"?><!-- antes --><?pi a?><SERVICIO><!-- c --><BLOQUE_DATOS>"
         "<?pi b?><grupo_datos seq=\"UNIDADES\"><!-- d --> <grupo_datos> <!-- e --> <dato>1"
         "</dato> </grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO><!-- despues -->",
         true},
        {"two data blocks and repeated groups",
         "<SERVICIO><BLOQUE_DATOS>" + unit + "</BLOQUE_DATOS><otro/><BLOQUE_DATOS>" + year + unit +
             "</BLOQUE_DATOS></SERVICIO>",
         true},
        {"elements in a namespace are not the envelope's",
         "<SERVICIO xmlns:x=\"urn:x\"><BLOQUE_DATOS><x:grupo_datos seq=\"UNIDADES\"/>"
         "<grupo_datos seq=\"UNIDADES\" x:seq=\"OTRA\"><grupo_datos><x:dato>no</x:dato>"
         "<dato x:nombre_dato=\"N\">si</dato></grupo_datos></grupo_datos></BLOQUE_DATOS>"
         "</SERVICIO>",
         true},
        {"a default namespace on the root",
         "<SERVICIO xmlns=\"urn:x\" modulo=\"HORARIOS\">"
         "<BLOQUE_DATOS>" +
             unit + "</BLOQUE_DATOS></SERVICIO>",
         true},
        {"another root",
         "<HORARIOS modulo=\"HORARIOS\"><BLOQUE_DATOS>" + unit + "</BLOQUE_DATOS></HORARIOS>",
         true},
        {"Latin-1",
         text::utf8ToCp1252("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"
                            "<SERVICIO><BLOQUE_DATOS>" +
                            unit + "</BLOQUE_DATOS></SERVICIO>"),
         true},
        {"a reference in an attribute",
         envelope("<grupo_datos seq=\"UNIDADES\"><grupo_datos><dato nombre_dato=\"A&amp;B\">1"
                  "</dato></grupo_datos></grupo_datos>"),
         false},
        {"xml:space",
         envelope("<grupo_datos seq=\"ANNO_ACADEMICO\" xml:space=\"preserve\"> <dato>1</dato> "
                  "</grupo_datos>"),
         false},
        {"a document type with an entity",
         "<!DOCTYPE SERVICIO [<!ENTITY e \"Lengua\">]><SERVICIO><BLOQUE_DATOS>"
         "<grupo_datos seq=\"MATERIAS\"><grupo_datos><dato>&e; y más</dato></grupo_datos>"
         "</grupo_datos></BLOQUE_DATOS></SERVICIO>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is read by the tree first, and the tree is the reference for all three checks.
        const ExchangeDocument tree = byTheTree(c.bytes);
        const std::optional<ExchangeDocument> read = readInOnePass(c.bytes);
        // Only the cases marked true must be read in one pass; for the rest, a hand-back is
        // allowed.
        if (c.onePass) {
            ASSERT_TRUE(read.has_value());
        }
        // Whenever the one pass does return a document, both its text form and equality must agree
        // with the tree, whatever the case's mark.
        if (read) {
            EXPECT_EQ(describe(*read), describe(tree));
            EXPECT_TRUE(*read == tree);
        }
        // readExchangeDocument must accept every case here and give what the tree gives.
        ExchangeDocument either;
        ASSERT_TRUE(readExchangeDocument(c.bytes, either).wellFormed);
        EXPECT_EQ(describe(either), describe(tree));
    }
}

TEST(ExchangeReading, TheSampleSchoolsAreReadInOnePassAsTheTreeHoldsThem) {
    // QUIMBO_SOURCE_DIR is joined to the path at compile time. Each example school must take the
    // one pass, keep the ISO-8859-1 its declaration names, and not be taken for our HORARIOS file.
    for (const char* file : {"ies_las_norias.xml", "ies_alminar.xml"}) {
        const std::string bytes =
            platform::readWholeFile(std::string(QUIMBO_SOURCE_DIR "/examples/") + file);
        const std::optional<ExchangeDocument> read = readInOnePass(bytes);
        ASSERT_TRUE(read.has_value()) << file;
        EXPECT_EQ(describe(*read), describe(byTheTree(bytes))) << file;
        EXPECT_EQ(read->declaration.encoding, "ISO-8859-1") << file;
        EXPECT_FALSE(isHorariosDocument(*read)) << file;
    }
}

// A file that is not well-formed, or that needs the tree to say what is wrong with it, is
// refused in the tree's own words, with nothing read.
TEST(ExchangeReading, WhatIsNotWellFormedIsRefusedInTheTreesWords) {
    // In order: empty input, unclosed elements, a mismatched end tag, an undeclared entity, an
    // external entity, a repeated attribute, and a byte that UTF-8 does not allow where it stands.
    const std::string files[] = {
        "",
        "<SERVICIO><BLOQUE_DATOS>",
        envelope("<grupo_datos seq=\"UNIDADES\"><grupo_datos><dato>1</datos>"),
        "<SERVICIO><BLOQUE_DATOS><grupo_datos seq=\"MATERIAS\"><grupo_datos><dato>&x;</dato>"
        "</grupo_datos></grupo_datos></BLOQUE_DATOS></SERVICIO>",
        "<!DOCTYPE S [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><S>&e;</S>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SERVICIO a=\"1\" a=\"2\"/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SERVICIO>\xF1</SERVICIO>",
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes);
        access::XmlDocument tree;
        // The tree's result is the reference: the reader's message and line must match it exactly.
        const access::XmlLoadResult expected = tree.loadFromMemory(bytes);
        ASSERT_FALSE(expected.wellFormed);
        // The one pass must hand each of these back rather than report an error of its own.
        EXPECT_FALSE(readInOnePass(bytes).has_value());
        ExchangeDocument document;
        document.groups.emplace_back();  // whatever it held before goes
        const access::XmlLoadResult result = readExchangeDocument(bytes, document);
        EXPECT_FALSE(result.wellFormed);
        EXPECT_EQ(result.message, expected.message);
        EXPECT_EQ(result.line, expected.line);
        EXPECT_TRUE(document.groups.empty());
    }
}

}  // namespace
}  // namespace quimbo::seneca
