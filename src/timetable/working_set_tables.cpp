/*
 * Binds the tables of a Tempario working folder as one set. The constructor names each table
 * inside qtemp, and inOrder fixes the order in which they are opened and closed. timetables()
 * passes seven of them, leaving out cursost_ and aulat_, to the timetable code. Export opens every
 * table exclusively, while review opens all but CursosT in the default mode.
 */
#include "timetable/working_set_tables.hpp"

#include "tempario/working_tables.hpp"

namespace quimbo::timetable {

WorkingSetTables::WorkingSetTables(const std::filesystem::path& qtemp)
    : soluc_(qtemp, tempario::kSolucion),
      grupost_(qtemp, tempario::kGrupos),
      cursost_(qtemp, "CursosT"),
      proft_(qtemp, tempario::kProfesores),
      aulat_(qtemp, tempario::kAulas),
      asignomt_(qtemp, tempario::kAsignaturas),
      asignomt2_(qtemp, tempario::kAsignaturas2),
      diashorast_(qtemp, tempario::kTramos),
      asigt_(qtemp, tempario::kAsignaciones) {}

std::vector<access::Table*> WorkingSetTables::inOrder() {
    return {&soluc_,    &grupost_,   &cursost_,    &proft_, &aulat_,
            &asignomt_, &asignomt2_, &diashorast_, &asigt_};
}

void WorkingSetTables::openForExport() {
    for (access::Table* table : inOrder()) {
        table->open(access::OpenMode::Exclusive);
    }
}

void WorkingSetTables::openForReview() {
    for (access::Table* table : inOrder()) {
        // CursosT stays closed in review.
        if (table != &cursost_) {
            table->open();
        }
    }
}

void WorkingSetTables::closeAll() {
    for (access::Table* table : inOrder()) {
        table->close();
    }
}

TimetableTables WorkingSetTables::timetables() {
    return {soluc_, proft_, asigt_, asignomt_, diashorast_, grupost_, asignomt2_};
}

}  // namespace quimbo::timetable
