#pragma once

// What the stored bytes of a field mean, for every field type that dBase III to level 7 and
// FoxPro write.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "access/dbf_layout.hpp"

namespace quimbo::access {

// What a field type holds, as far as the table engine reads and writes it.
enum class FieldKind {
    Text,          // C
    DecimalText,   // N, F: a number written as text
    Logical,       // L
    Integer,       // I: a 32-bit binary integer, the one binary type the engine also writes
    BinaryNumber,  // +, O, B (FoxPro), Y: binary numbers, only read
    Date,          // D, T, @: dates and date-times, read as text
    Unreadable,    // memos, pictures, general fields, letters we do not know: no value of ours
};

// One field type: the letter of its field descriptor, what it holds and its two readers (a
// binary number, nothing for types stored otherwise; its text when it is no binary number).
struct FieldTypeRow {
    char letter;
    FieldKind kind;
    std::optional<double> (*number)(std::string_view raw, DbfFamily family);
    std::string (*text)(const DbfField& field, std::string_view raw, DbfFamily family);
};

// The row of the field type with this letter; FieldKind::Unreadable for any other letter.
const FieldTypeRow& fieldTypeOf(char letter);

// A field's value as text: text without trailing blanks, numbers without padding, binary numbers
// as decimal text, dates as stored (YYYYMMDD), date-times as DD/MM/YYYY HH:MM:SS, logicals as
// "True"/"False" or empty, memos and types we do not know as empty. Never raw binary bytes.
std::string fieldText(const DbfField& field, std::string_view raw, DbfFamily family);

// The value of a field stored as a binary number (integer, autoincrement, double, currency);
// nothing for a field stored as text.
std::optional<double> binaryNumber(const DbfField& field, std::string_view raw, DbfFamily family);

// A logical field's stored byte (or a text given for one) as dBase reads it: T, t, Y or y is
// true, anything else false.
bool logicalTrue(std::string_view raw);

// A field's value as true or false: a logical field by its byte, any other by its text ("True",
// T or Y, whatever their case).
bool fieldTrue(const DbfField& field, std::string_view raw, DbfFamily family);

// The number as the shortest decimal text that reads back as the same value.
std::string shortestNumber(double value);

// The value as snprintf's "%*.*f" writes it: `decimals` after the point, right-aligned to
// `width`; empty when it cannot be written.
std::string fixedNotation(int width, int decimals, double value);

}  // namespace quimbo::access
