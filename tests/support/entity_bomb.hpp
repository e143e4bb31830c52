#pragma once

// An entity bomb ("billion laughs"): a few lines of document type that would expand to more text
// than any machine holds, for the tests that the file is refused instead.
#include <string>

namespace quimbo::test {

// The XML declaration and a document type for `root` declaring a0 (ten letters) and a1 to
// a<levels>, each ten references to the one before: &a<levels>; stands for 10^(levels + 1)
// letters. The caller writes the root element that uses it.
inline std::string entityBombPrologue(const std::string& root, int levels) {
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE " + root + " [<!ENTITY a0 \"jajajajaja\">";
    for (int i = 1; i <= levels; ++i) {
        xml += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) {
            xml += "&a" + std::to_string(i - 1) + ";";
        }
        xml += "\">";
    }
    return xml + "]>";
}

}  // namespace quimbo::test
