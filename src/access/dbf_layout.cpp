/*
 * Reads and writes the physical header of dBase tables. parseLayout takes a whole file's bytes and
 * picks a descriptor shape from the family of the version byte. It then walks the field
 * descriptors up to the 0x0D terminator, giving each field its offset within a record. It checks
 * the field widths, the record length and the record count against the file's size, and throws
 * Error naming the label when they disagree. buildEmptyTable goes the other way: it writes a dBase
 * III header (version 0x03) with no records for the given definitions, taking its date and count
 * bytes from headerDateAndCount.
 */
#include "access/dbf_layout.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/error.hpp"
#include "platform/local_time.hpp"
#include "text/clipper.hpp"

namespace quimbo::access {

namespace {

// The classic shape: a 32-byte header before 32-byte descriptors, whose names take up to 11 bytes.
constexpr std::size_t kHeaderPrefix = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kFieldNameBytes = 11;

// dBase level 7: 32 more header bytes (the language driver's name) and 4 reserved, then
// descriptors of 48 bytes with names of up to 32 characters.
constexpr std::size_t kLevel7HeaderPrefix = 68;
constexpr std::size_t kLevel7DescriptorSize = 48;
constexpr std::size_t kLevel7FieldNameBytes = 32;

// prefix is where the descriptors start and size is the step between them; nameBytes is the room
// for a name and typeAt is the type byte's offset inside a descriptor.
struct DescriptorShape {
    std::size_t prefix;
    std::size_t size;
    std::size_t nameBytes;
    std::size_t typeAt;  // the length and the decimals follow
};

// In the classic shape the type is at byte 11; in level 7 it comes right after the 32 name bytes.
constexpr DescriptorShape kDescriptor{kHeaderPrefix, kDescriptorSize, kFieldNameBytes, 11};
constexpr DescriptorShape kLevel7Descriptor{kLevel7HeaderPrefix, kLevel7DescriptorSize,
                                            kLevel7FieldNameBytes, 32};

// Builds the value from `width` bytes at `at`, least significant first: the bytes 0x10 0x02 with
// width 2 give 0x0210 = 528. The caller keeps at + width within bytes.
std::uint32_t readLe(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Writes the low `width` bytes of value, least significant first, over bytes that already exist;
// this is the inverse of readLe.
void writeLe(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

Error damaged(const std::string& label, const std::string& why) {
    return Error("La tabla " + label + " está dañada: " + why + ".");
}

// The family of a version byte; nothing for a version that no program of ours has met.
std::optional<DbfFamily> familyOf(std::uint8_t version) {
    switch (version) {
        case 0x02:  // FoxBASE
        case 0x03:  // dBase III+, IV and V without memo
        case 0x83:  // dBase III+ with memo
        case 0x8B:  // dBase IV with memo
        case 0xCB:  // dBase IV SQL table with memo
        case 0x43:  // dBase IV SQL table
        case 0x63:  // dBase IV SQL system table
            return DbfFamily::DBase;
        case 0x04:  // dBase level 7
        case 0x8C:  // dBase level 7 with memo
            return DbfFamily::DBaseLevel7;
        case 0x30:  // Visual FoxPro
        case 0x31:  // Visual FoxPro with an autoincrement field
        case 0x32:  // Visual FoxPro with variable-length fields
        case 0xF5:  // FoxPro 2 with memo
        case 0xFB:  // FoxBASE with memo
            return DbfFamily::FoxPro;
        // parseLayout turns nullopt into an error that names the byte in hex.
        default:
            return std::nullopt;
    }
}

// Two upper-case hex digits after "0x": 140 gives "0x8C".
std::string hexByte(std::uint8_t value) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[value >> 4] + digits[value & 0x0F];
}

// The name ends at the first NUL or after nameBytes, whichever comes first. When no NUL follows,
// find returns npos and the min takes nameBytes, so an 11-character name that fills its descriptor
// still reads whole.
DbfField parseDescriptor(const std::string& bytes, std::size_t at, const DescriptorShape& shape,
                         const std::string& label) {
    DbfField field;
    const std::size_t nameEnd = bytes.find('\0', at);
    const std::size_t nameLength = std::min(shape.nameBytes, nameEnd - at);
    field.name = text::upperAToZ(bytes.substr(at, nameLength));
    const std::size_t typeAt = at + shape.typeAt;
    field.type = text::upperAToZ(bytes.substr(typeAt, 1))[0];
    // An 11-byte name room marks the classic shape, where length and decimals are at bytes 16 and
    // 17. In level 7 they follow the type, at bytes 33 and 34.
    const std::size_t lengthAt = shape.nameBytes == kFieldNameBytes ? at + 16 : typeAt + 1;
    field.length = static_cast<unsigned char>(bytes[lengthAt]);
    field.decimals = static_cast<unsigned char>(bytes[lengthAt + 1]);
    // A type '0' marks a system field, which is flagged hidden.
    field.hidden = field.type == '0';
    if (field.name.empty()) {
        throw damaged(label, "un campo no tiene nombre");
    }
    if (field.length == 0) {
        throw damaged(label, "el campo " + field.name + " tiene anchura 0");
    }
    return field;
}

char physicalType(FieldType type) {
    return type == FieldType::Logical ? 'L' : (type == FieldType::Text ? 'C' : 'N');
}

// The width written in the descriptor: a text field's own size, or 11, 19 and 1 for N(11,0),
// N(19,4) and L. buildEmptyTable rejects the fallback 0.
int physicalLength(const FieldDefinition& field) {
    switch (field.type) {
        case FieldType::Text:
            return field.size;
        case FieldType::Integer:
            return 11;
        case FieldType::Float:
            return 19;
        case FieldType::Logical:
            return 1;
    }
    return 0;
}

}  // namespace

DbfLayout parseLayout(const std::string& bytes, const std::string& label) {
    // The file needs the 32-byte prefix plus one byte before the header integers at bytes 4 to 11
    // are read.
    if (bytes.size() < kHeaderPrefix + 1) {
        throw damaged(label,
                      "el archivo es demasiado corto (" + std::to_string(bytes.size()) + " bytes)");
    }
    DbfLayout layout;
    layout.version = static_cast<std::uint8_t>(bytes[0]);
    const auto family = familyOf(layout.version);
    if (!family) {
        throw Error("La tabla " + label +
                    " tiene un formato que este programa no conoce (versión " +
                    hexByte(layout.version) +
                    " de dBase). Guárdela desde Tempario como tabla dBase III, IV, V o 7, "
                    "o FoxPro.");
    }
    layout.family = *family;
    const DescriptorShape& shape =
        layout.family == DbfFamily::DBaseLevel7 ? kLevel7Descriptor : kDescriptor;
    // The record count is at byte 4 (4 bytes); the header length is at byte 8 and the record
    // length at byte 10 (2 bytes each).
    layout.recordCount = readLe(bytes, 4, 4);
    layout.headerLength = readLe(bytes, 8, 2);
    layout.recordLength = readLe(bytes, 10, 2);
    if (layout.headerLength < shape.prefix + 1) {
        throw damaged(label, "la longitud de la cabecera no es válida");
    }
    if (layout.headerLength > bytes.size()) {
        throw damaged(label, "la cabecera es más larga que el archivo");
    }
    std::size_t at = shape.prefix;
    bool terminated = false;
    // Offsets start at 1 because byte 0 of every record is the deletion flag.
    std::size_t recordOffset = 1;
    while (at < layout.headerLength) {
        if (bytes[at] == kHeaderTerminator) {
            terminated = true;
            break;
        }
        // A descriptor that would run past headerLength ends the walk with terminated still false,
        // so the error below is thrown.
        if (at + shape.size > layout.headerLength) {
            break;
        }
        DbfField field = parseDescriptor(bytes, at, shape, label);
        field.offset = recordOffset;
        recordOffset += static_cast<std::size_t>(field.length);
        layout.fields.push_back(std::move(field));
        at += shape.size;
    }
    if (!terminated) {
        throw damaged(label, "falta el final de la lista de campos");
    }
    if (layout.fields.empty()) {
        throw damaged(label, "no tiene ningún campo");
    }
    // The record length must be 1 plus the sum of the widths: fields of 10 and 11 bytes need 22.
    if (recordOffset != layout.recordLength) {
        throw damaged(label, "la longitud de registro (" + std::to_string(layout.recordLength) +
                                 ") no coincide con la de sus campos (" +
                                 std::to_string(recordOffset) + ")");
    }
    // The product is computed in 64 bits, so a count near 2^32 times a length up to 65535 cannot
    // wrap.
    const std::uint64_t needed =
        static_cast<std::uint64_t>(layout.headerLength) +
        static_cast<std::uint64_t>(layout.recordCount) * layout.recordLength;
    if (needed > bytes.size()) {
        throw damaged(label, "el archivo está incompleto (tiene " + std::to_string(bytes.size()) +
                                 " bytes y necesita " + std::to_string(needed) + ")");
    }
    return layout;
}

// Byte 0 is tm_year modulo 256 (2026 gives 126), byte 1 the month 1 to 12 and byte 2 the day,
// followed by the count as 4 little-endian bytes. The 7 bytes go to header offsets 1 to 7.
std::string headerDateAndCount(std::time_t today, std::uint32_t recordCount) {
    const std::tm local = platform::localCalendar(today);
    std::string bytes(7, '\0');
    bytes[0] = static_cast<char>(local.tm_year % 256);
    bytes[1] = static_cast<char>(local.tm_mon + 1);
    bytes[2] = static_cast<char>(local.tm_mday);
    writeLe(bytes, 3, recordCount, 4);
    return bytes;
}

std::string buildEmptyTable(const FieldDefinitions& fields, std::time_t today) {
    if (fields.empty()) {
        throw Error("No se puede crear una tabla sin campos.");
    }
    // 32 bytes of prefix, 32 per field and 1 for the terminator: three fields make 129.
    const std::size_t headerLength = kHeaderPrefix + kDescriptorSize * fields.size() + 1;
    std::string bytes(headerLength, '\0');
    bytes[0] = 0x03;
    bytes.replace(1, 7, headerDateAndCount(today, 0));
    std::size_t recordLength = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDefinition& field = fields[i];
        const int length = physicalLength(field);
        // A name longer than 11 bytes would overwrite the type byte at offset 11. A width must fit
        // in one byte and cannot be 0, so a text size of 0 or above 254 fails here.
        if (field.name.empty() || field.name.size() > kFieldNameBytes || length < 1 ||
            length > 254) {
            throw Error("Definición de campo no válida: " + field.name + ".");
        }
        const std::size_t at = kHeaderPrefix + kDescriptorSize * i;
        bytes.replace(at, field.name.size(), field.name);
        bytes[at + 11] = physicalType(field.type);
        bytes[at + 16] = static_cast<char>(length);
        // Floats get 4 decimals, matching N(19,4); the other types get none.
        bytes[at + 17] = static_cast<char>(field.type == FieldType::Float ? 4 : 0);
        recordLength += static_cast<std::size_t>(length);
    }
    writeLe(bytes, 8, static_cast<std::uint32_t>(headerLength), 2);
    writeLe(bytes, 10, static_cast<std::uint32_t>(recordLength), 2);
    bytes[29] = static_cast<char>(kLanguageDriverWindows1252);
    bytes[headerLength - 1] = kHeaderTerminator;
    // No records follow, so the 0x1A end-of-file marker comes right after the header.
    bytes += kEndOfFile;
    return bytes;
}

}  // namespace quimbo::access
