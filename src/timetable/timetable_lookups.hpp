#pragma once

// The look-ups of the timetable export, by scans or by indexes, and a SOLUC row as it reads it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "access/table.hpp"
#include "tempario/timetable_tables.hpp"

namespace quimbo::timetable {

// The working tables as the timetables read them; the working set lives with Tempario's tables.
using tempario::TimetableTables;

// An integer field of SOLUC as read: its value, or the conversion error that reading it raises.
class IntegerValue {
  public:
    static IntegerValue read(const access::Table& table, const char* field);
    std::int32_t get() const;  // throws the conversion error where reading failed

  private:
    std::int32_t value_ = 0;
    std::string error_;
};

// One SOLUC row as the timetable export reads it.
struct SolucRow {
    IntegerValue dia;
    std::string diaText;
    IntegerValue hora;
    std::string marco;
    std::string asig;
    std::string codGrupo;
    std::string tarea;
    std::string aula;
};

struct Assignment {
    std::string clave;
    std::string claveCurso;
};

struct Slot {
    std::string dia;
    std::string codDiho;
    std::string horaDesde;
    std::string horaHasta;
};

struct Unit {
    std::string clave;
    std::string claveCurso;
};

// Every look-up of the teacher timetables. Each answers with the first matching row in stored
// order, as a scan from the table's first row finds it.
class TimetableLookups {
  public:
    virtual ~TimetableLookups() = default;
    // SOLUC's rows whose PROF equals the abbreviation, in stored order; valid until the next call.
    virtual const std::vector<SolucRow>& rowsOf(const std::string& abrev) = 0;
    virtual std::optional<Assignment> assignment(const std::string& casig,
                                                 const std::string& cgrup) = 0;
    virtual std::optional<std::string> activityCode(const std::string& cod) = 0;
    virtual std::optional<Slot> slot(const std::string& diho, const std::string& marco) = 0;
    virtual std::optional<Unit> unit(const std::string& abrev) = 0;
    virtual std::optional<std::string> subject(const std::string& cod,
                                               const std::string& ofertaMatri) = 0;
};

// The straightforward reference: the SOLUC filter and scans from the first row of each table.
std::unique_ptr<TimetableLookups> scanningLookups(TimetableTables& tables);

// The same answers from indexes built once per run from the open tables.
std::unique_ptr<TimetableLookups> indexedLookups(TimetableTables& tables);

}  // namespace quimbo::timetable
