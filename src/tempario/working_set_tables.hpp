#pragma once

// The working tables of the exchange folder that a timetable export and its review hold open
// while they read: one place that names them and opens them in the main window's order.

#include <filesystem>
#include <vector>

#include "access/table.hpp"
#include "tempario/timetable_tables.hpp"

namespace quimbo::tempario {

class WorkingSetTables {
  public:
    explicit WorkingSetTables(const std::filesystem::path& qtemp);

    // The nine tables that the main window holds during a timetable export, exclusively, in
    // its order: SOLUC, GRUPOST, CURSOST, PROFT, AULAT, ASIGNOMT, ASIGNOMT2, DIASHORAST, ASIGT.
    void openForExport();
    // What the review reads (all of them but CURSOST), shared with other readers.
    void openForReview();
    void closeAll();

    TimetableTables timetables();
    access::Table& proft() { return proft_; }
    access::Table& aulat() { return aulat_; }

  private:
    std::vector<access::Table*> inOrder();

    access::Table soluc_;
    access::Table grupost_;
    access::Table cursost_;
    access::Table proft_;
    access::Table aulat_;
    access::Table asignomt_;
    access::Table asignomt2_;
    access::Table diashorast_;
    access::Table asigt_;
};

}  // namespace quimbo::tempario
