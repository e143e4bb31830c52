/*
 * Binds the nine working tables of one exchange folder to fixed members and opens or closes them
 * together. Every loop walks inOrder's sequence, so the export and the review open them in one
 * order. timetables() hands out references to seven of them, valid only while this object lives.
 */
#include "tempario/working_set_tables.hpp"

#include "tempario/working_tables.hpp"

namespace quimbo::tempario {

WorkingSetTables::WorkingSetTables(const std::filesystem::path& qtemp)
    : soluc_(qtemp, kSoluc),
      grupost_(qtemp, kGrupost),
      cursost_(qtemp, kCursost),
      proft_(qtemp, kProft),
      aulat_(qtemp, kAulat),
      asignomt_(qtemp, kAsignomt),
      asignomt2_(qtemp, kAsignomt2),
      diashorast_(qtemp, kDiashorast),
      asigt_(qtemp, kAsigt) {}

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
        // CURSOST stays closed for the review, though closeAll still walks it with the rest.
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

}  // namespace quimbo::tempario
