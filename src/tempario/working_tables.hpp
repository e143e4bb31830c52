#pragma once

// Tempario's working set: the nine working tables' names, their order and their field lists, as
// the export steps create them; the names too of SOLUC, SENEMATERIAS.DBF and our own file of
// remembered levels. How the set is opened for a timetable export is in working_set_tables.hpp.

#include <string>
#include <string_view>
#include <vector>

#include "access/field_definition.hpp"

namespace quimbo::tempario {

inline constexpr const char* kPeriodos = "PERIODOS";
inline constexpr const char* kCursost = "CURSOST";
inline constexpr const char* kAsignomt = "ASIGNOMT";
inline constexpr const char* kAsignomt2 = "ASIGNOMT2";
inline constexpr const char* kProft = "PROFT";
inline constexpr const char* kAulat = "AULAT";
inline constexpr const char* kGrupost = "GRUPOST";
inline constexpr const char* kAsigt = "ASIGT";
inline constexpr const char* kDiashorast = "DIASHORAST";
inline constexpr const char* kSoluc = "SOLUC";
inline constexpr const char* kSenematerias = "SENEMATERIAS.DBF";
// Our own file beside the working tables: the levels and grades of the last finished export.
inline constexpr const char* kRememberedLevels = "TransQuimboSeneca-niveles-recordados.csv";

access::FieldDefinitions periodosFields();
access::FieldDefinitions cursostFields();
access::FieldDefinitions asignomtFields();
access::FieldDefinitions asignomt2Fields();
access::FieldDefinitions proftFields();
access::FieldDefinitions aulatFields();
access::FieldDefinitions grupostFields();
access::FieldDefinitions asigtFields();
access::FieldDefinitions diashorastFields();

// The nine working tables, in the order the export rebuilds them.
const std::vector<std::string>& workingTableNames();

// A table's file name: "CURSOST.DBF".
std::string dbfFileName(const char* table);

// The working tables' file names, .DBF and .MDX, in any case of letters: the only files that a
// replacement moves.
bool isWorkingTableFileName(const std::string& fileName);

// The width of a text field of a working table, by the table's name and the field's; a field
// the table does not have is a fault of ours.
int textWidth(const char* table, std::string_view field);

// True when a lesson's HORAS and SESIONES (ASIGT, as text) are other than those the export gives
// every lesson, 4 hours in sessions "1111": hours or sessions changed in Tempario.
bool hasOtherHoursThanExported(const std::string& horas, const std::string& sesiones);

}  // namespace quimbo::tempario
