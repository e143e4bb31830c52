#pragma once

// The names of the groups of Séneca's exchange documents, as Séneca writes them in `seq`: the
// groups an export holds, which messages name, and the teachers' timetables of HORARIOS.

namespace quimbo::seneca {

// Group names as Séneca writes them.
inline constexpr const char* kJornadasEscolares = "JORNADAS_ESCOLARES";
inline constexpr const char* kTramosHorarios = "TRAMOS_HORARIOS";
inline constexpr const char* kCursosDelCentro = "CURSOS_DEL_CENTRO";
inline constexpr const char* kMaterias = "MATERIAS";
inline constexpr const char* kActividades = "ACTIVIDADES";
inline constexpr const char* kEmpleados = "EMPLEADOS";
inline constexpr const char* kDependencias = "DEPENDENCIAS";
inline constexpr const char* kUnidades = "UNIDADES";
// The group of teachers' timetables in the HORARIOS documents written for Séneca.
inline constexpr const char* kHorariosRegulares = "HORARIOS_REGULARES";

}  // namespace quimbo::seneca
