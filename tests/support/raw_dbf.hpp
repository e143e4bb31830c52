#pragma once

// Table files built byte by byte, in the layouts other programs write: dBase III to V, dBase
// level 7 (68-byte header, 48-byte field descriptors) and Visual FoxPro (263-byte backlink).

#include <cstdint>
#include <string>
#include <vector>

namespace quimbo::test {

struct RawField {
    std::string name;
    char type = 'C';
    int length = 1;
    int decimals = 0;
};

// `rows` holds, per row, the stored bytes of each field (each exactly its length).
std::string rawTable(std::uint8_t version, const std::vector<RawField>& fields,
                     const std::vector<std::vector<std::string>>& rows);

// dBase level 7's binary forms: a 4-byte integer and an 8-byte double, big-endian with the sign
// bit flipped (a negative double has all its bits inverted).
std::string level7Integer(std::int32_t value);
std::string level7Double(double value);

// FoxPro's little-endian double.
std::string foxProDouble(double value);

}  // namespace quimbo::test
