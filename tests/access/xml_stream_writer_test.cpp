#include "access/xml_stream_writer.hpp"

#include <gtest/gtest.h>

#include "common/error.hpp"
#include "support/error_of.hpp"

namespace quimbo::access {
namespace {

const std::string kValues[] = {
    "",
    "100",
    "Ñandú € Łódź",             // in Latin-1, in Windows-1252 only, in neither
    "a<b>&c \"d\" 'e'",         // markup characters
    "tab\there\nline\rreturn",  // blanks that attributes escape
    "  blancos  ",
};

// What saving a tree gives for a document with this declaration and a root holding one element
// per value, the value as its attribute and as its text.
std::string savedTree(const std::string& declaration) {
    XmlDocument document;
    EXPECT_TRUE(document.loadFromMemory(declaration + "<R/>").wellFormed) << declaration;
    XmlNode root = document.documentElement();
    root.setAttribute("n", "1");
    for (const std::string& value : kValues) {
        XmlNode dato = document.createElement("dato");
        root.appendChild(dato);
        dato.setAttribute("nombre_dato", value);
        dato.setText(value);
    }
    return document.serialise();
}

std::string streamed(const std::string& declaration) {
    XmlDocument loaded;
    EXPECT_TRUE(loaded.loadFromMemory(declaration + "<R/>").wellFormed) << declaration;
    std::string bytes;
    XmlStreamWriter out(
        [&bytes](const char* data, std::size_t size) {
            bytes.append(data, size);
            return true;
        },
        loaded.declaration(), "no se puede escribir");
    out.startElement("R");
    out.attribute("n", "1");
    for (const std::string& value : kValues) {
        out.startElement("dato");
        out.attribute("nombre_dato", value);
        out.text(value);
        out.endElement();
    }
    out.endElement();
    out.finish();
    return bytes;
}

// The HORARIOS file must keep the bytes that saving the whole tree gave: declaration, encoding,
// character references for what the encoding lacks, escapes, empty elements.
TEST(XmlStreamWriter, WritesTheBytesThatSavingTheTreeGives) {
    const std::string declarations[] = {
        "",
        "<?xml version=\"1.0\"?>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"no\"?>",
        "<?xml version=\"1.1\" encoding=\"ISO-8859-15\"?>",
    };
    for (const std::string& declaration : declarations) {
        EXPECT_EQ(streamed(declaration), savedTree(declaration)) << declaration;
    }
}

TEST(XmlStreamWriter, AStoreThatFailsStopsWritingWithTheGivenText) {
    int calls = 0;
    XmlStreamWriter out(
        [&calls](const char*, std::size_t) {
            ++calls;
            return false;
        },
        XmlDeclaration{}, "No se puede escribir el archivo X.");
    out.startElement("R");
    const std::string value(10000, 'a');  // more than the buffer holds
    EXPECT_EQ(test::errorOf([&] {
                  out.text(value);
                  out.endElement();
                  out.finish();
              }),
              "No se puede escribir el archivo X.");
    EXPECT_EQ(calls, 1);  // nothing more is offered after the first refusal
}

}  // namespace
}  // namespace quimbo::access
