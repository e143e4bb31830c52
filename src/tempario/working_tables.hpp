#pragma once

// Names and field lists of Tempario's working tables, as the export steps create them; the names
// too of SOLUC, SENEMATERIAS.DBF and our own file of remembered levels.

#include <string_view>

#include "access/field_definition.hpp"

namespace quimbo::tempario {

inline constexpr const char* kPeriodos = "PERIODOS";
inline constexpr const char* kCursos = "CURSOST";
inline constexpr const char* kAsignaturas = "ASIGNOMT";
inline constexpr const char* kAsignaturas2 = "ASIGNOMT2";
inline constexpr const char* kProfesores = "PROFT";
inline constexpr const char* kAulas = "AULAT";
inline constexpr const char* kGrupos = "GRUPOST";
inline constexpr const char* kAsignaciones = "ASIGT";
inline constexpr const char* kTramos = "DIASHORAST";
inline constexpr const char* kSolucion = "SOLUC";
inline constexpr const char* kSeneMaterias = "SENEMATERIAS.DBF";
// Our own file beside the working tables: the levels and grades of the last finished export.
inline constexpr const char* kNivelesRecordados = "TransQuimboSeneca-niveles-recordados.csv";

access::FieldDefinitions periodosFields();
access::FieldDefinitions cursosFields();
access::FieldDefinitions asignaturasFields();
access::FieldDefinitions asignaturas2Fields();
access::FieldDefinitions profesoresFields();
access::FieldDefinitions aulasFields();
access::FieldDefinitions gruposFields();
access::FieldDefinitions asignacionesFields();
access::FieldDefinitions tramosFields();

// The width of a text field of a working table, by the table's name and the field's; a field
// the table does not have is a fault of ours.
int textWidth(const char* table, std::string_view field);

}  // namespace quimbo::tempario
