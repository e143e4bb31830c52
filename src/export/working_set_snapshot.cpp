/*
 * Reads a set of working-table images into one WorkingSetSnapshot. Each of the nine tables has a
 * TableReading: its row function copies the fields the review needs into the snapshot's members,
 * its take function copies those members from another snapshot, and an optional makeRoom reserves
 * space first. readSet walks the readings twice. The first pass picks the largest table still to
 * decode, which then runs on a thread of its own. The second pass either takes each table from a
 * known snapshot whose image has the same bytes, or decodes it. Every table found also leaves its
 * visible row count in rows and its whole rows in tables, both keyed by the table's name.
 */
#include "export/working_set_snapshot.hpp"

#include <algorithm>
#include <future>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "export/field_reader.hpp"
#include "tempario/working_tables.hpp"
#include "text/numbers.hpp"

namespace quimbo::exporting {

namespace {

// Text that parseInteger rejects gives 0, the same as SnapshotSlot's default, so a DIA of "" and a
// DIA of "0" read alike.
int dayOf(const std::string& text) {
    const auto day = text::parseInteger(text);
    return day ? static_cast<int>(*day) : 0;
}

// How the snapshot reads one table: what it keeps of each row, and how it takes what another
// snapshot kept of a table of the very same bytes; for a table of many rows, the room it makes
// for them first.
struct TableReading {
    const char* table;
    access::FieldDefinitions (*fields)();
    void (*row)(const FieldReader& row, WorkingSetSnapshot& into);
    void (*take)(const WorkingSetSnapshot& from, WorkingSetSnapshot& into);
    // Only the PROFT and ASIGT readings set this; decode checks for null before calling it.
    void (*makeRoom)(WorkingSetSnapshot& into, std::size_t rows) = nullptr;
};

const std::vector<TableReading>& tableReadings() {
    using namespace tempario;
    using Set = WorkingSetSnapshot;
    // Built once, on the first call. readSet compares readings by address (&reading == largest),
    // which relies on this vector never changing.
    static const std::vector<TableReading> readings = {
        {kPeriodos, periodosFields,
         [](const FieldReader& row, Set& into) {
             // The first visible row whose CURSOANNO is not empty sets the year; later rows leave
             // it alone.
             if (into.cursoAnno.empty()) {
                 into.cursoAnno = row.text("CURSOANNO");
             }
         },
         [](const Set& from, Set& into) { into.cursoAnno = from.cursoAnno; }},
        {kCursost, cursostFields,
         [](const FieldReader& row, Set& into) {
             into.courses.push_back(
                 {row.text("CLAVE"), row.text("ESTUD"), row.text("NIVEL"), row.text("CURSO")});
         },
         [](const Set& from, Set& into) { into.courses = from.courses; }},
        {kGrupost, grupostFields,
         [](const FieldReader& row, Set& into) {
             into.units.push_back({row.text("CLAVE"), row.text("ABREV"), row.text("CLAVECURSO")});
         },
         [](const Set& from, Set& into) { into.units = from.units; }},
        {kAsignomt, asignomtFields,
         [](const FieldReader& row, Set& into) {
             // ASIGNOMT splits on ESTAREA: activities are keyed by CODTAREA, subjects by COD.
             if (row.flag("ESTAREA")) {
                 into.activities.push_back({row.text("CODTAREA"), row.text("NOMBRE")});
             } else {
                 into.subjectsInTempario.push_back({row.text("COD"), row.text("NOMBRE")});
             }
         },
         [](const Set& from, Set& into) {
             into.activities = from.activities;
             into.subjectsInTempario = from.subjectsInTempario;
         }},
        {kAsignomt2, asignomt2Fields,
         [](const FieldReader& row, Set& into) {
             // Activity rows of ASIGNOMT2 are skipped, so subjects holds Séneca's subjects only.
             if (!row.flag("ESTAREA")) {
                 into.subjects.push_back({row.text("MATERIA"), row.text("NOMBRE")});
             }
         },
         [](const Set& from, Set& into) { into.subjects = from.subjects; }},
        {kProft, proftFields,
         [](const FieldReader& row, Set& into) {
             into.teachers.push_back({row.text("X_EMPLEADO"), row.text("NOMBRE")});
             // try_emplace keeps the first NOMBRE of a repeated ABREV, while teachers still gets
             // every row.
             into.teacherNames.try_emplace(row.text("ABREV"), row.text("NOMBRE"));
         },
         [](const Set& from, Set& into) {
             into.teachers = from.teachers;
             into.teacherNames = from.teacherNames;
         },
         [](Set& into, std::size_t rows) { into.teachers.reserve(rows); }},
        {kAulat, aulatFields,
         [](const FieldReader& row, Set& into) {
             into.rooms.push_back({row.text("DEPCENTRO"), row.text("NOMBRE")});
             into.roomNames.try_emplace(row.text("ABREV"), row.text("NOMBRE"));
         },
         [](const Set& from, Set& into) {
             into.rooms = from.rooms;
             into.roomNames = from.roomNames;
         }},
        {kDiashorast, diashorastFields,
         [](const FieldReader& row, Set& into) {
             into.timeSlots.push_back({row.text("MARCOXML"), row.text("CODDIHO"),
                                       dayOf(row.text("DIA")), row.text("TEXTOHOR"),
                                       row.text("HORADESDE"), row.text("HORAHASTA")});
         },
         [](const Set& from, Set& into) { into.timeSlots = from.timeSlots; }},
        {kAsigt, asigtFields,
         [](const FieldReader& row, Set& into) {
             into.offers.push_back({row.text("CGRUP"), row.text("CLAVE"), row.text("CASIG"),
                                    row.text("CPROF"), row.text("CAULA")});
         },
         [](const Set& from, Set& into) { into.offers = from.offers; },
         [](Set& into, std::size_t rows) { into.offers.reserve(rows); }},
    };
    return readings;
}

// What decoding one table leaves beside the members that its reading fills: how many rows are
// visible, and the rows whole, read from the image when the review first asks for them.
struct Decoded {
    int rows = 0;
    std::shared_ptr<const TableRows> table;
};

// Whether the members that `reading` fills are kept: all of them but the offers not asked for.
bool keeps(const TableReading& reading, Offers offers) {
    // Compares the name's characters, not the pointers, so any spelling of "ASIGT" that equals
    // kAsigt is left out under Offers::NotKept.
    return offers == Offers::Kept || std::string_view(reading.table) != tempario::kAsigt;
}

// Every visible row of one table's image, each kept as the reading says (or only counted). It
// writes only the members of its own table, so that tables are decoded side by side into one
// snapshot.
Decoded decode(const TableReading& reading, const std::shared_ptr<const access::TableImage>& image,
               bool kept, WorkingSetSnapshot& into) {
    FieldReader reader(*image, reading.table, reading.fields());
    if (kept && reading.makeRoom) {
        // storedRows counts deleted rows too, so this may reserve a few more than are pushed.
        reading.makeRoom(into, image->storedRows());
    }
    int rows = 0;
    for (std::size_t stored = 0; stored < image->storedRows(); ++stored) {
        // Deleted rows are neither kept nor counted, so rows holds only the visible ones.
        if (image->deleted(stored)) {
            continue;
        }
        // When the members are not kept, the rows are still counted and TableRows is still built
        // below, so ASIGT keeps its count and its whole rows under Offers::NotKept.
        if (kept) {
            reader.moveTo(stored);
            reading.row(reader, into);
        }
        ++rows;
    }
    return {rows, std::make_shared<const TableRows>(image)};
}

void keepDecoded(const char* table, Decoded decoded, WorkingSetSnapshot& into) {
    // operator[] replaces any earlier entry for the same table.
    into.rows[table] = decoded.rows;
    into.tables[table] = std::move(decoded.table);
}

// A snapshot known with the images it was read from.
struct KnownSet {
    // Both are references to the caller's arguments; a KnownSet lives only for one readSet call.
    const tempario::WorkingSetImages& images;
    const WorkingSetSnapshot& set;
};

// True when `known` already holds what this reading keeps of `image`: a table of the very same
// bytes, read there.
bool takenFrom(const std::optional<KnownSet>& known, const TableReading& reading,
               const access::TableImage& image) {
    const access::TableImage* same = known ? known->images.find(reading.table) : nullptr;
    // A match needs the whole byte images equal and the known snapshot to hold that table. A known
    // snapshot read from other images than knownImages would give wrong members.
    return same && same->bytes() == image.bytes() && known->set.tables.contains(reading.table);
}

std::optional<WorkingSetSnapshot> readSet(const tempario::WorkingSetImages& images,
                                          const std::optional<KnownSet>& known, Offers offers) {
    // The largest table to decode (ASIGT, in a school's set) is decoded on a thread of its own
    // while the others are decoded here.
    const TableReading* largest = nullptr;
    std::size_t largestBytes = 0;
    for (const TableReading& reading : tableReadings()) {
        const access::TableImage* image = images.find(reading.table);
        // These are the same conditions under which the second loop decodes a table. With strict
        // >, a tie keeps the earlier reading. When every table is taken, largest stays null and no
        // thread starts.
        if (image && keeps(reading, offers) && !takenFrom(known, reading, *image) &&
            image->bytes().size() > largestBytes) {
            largest = &reading;
            largestBytes = image->bytes().size();
        }
    }
    WorkingSetSnapshot set;
    std::future<Decoded> apart;
    // Set for any image present, even one that is taken rather than decoded.
    bool any = false;
    for (const TableReading& reading : tableReadings()) {
        const auto image = images.shared(reading.table);
        if (!image) {
            continue;
        }
        any = true;
        const bool kept = keeps(reading, offers);
        // A taken table shares the known snapshot's TableRows pointer, which is what lets
        // sameTables find the two equal without comparing rows.
        if (takenFrom(known, reading, *image)) {
            // Under NotKept, ASIGT's offers stay empty here even when the known snapshot has them.
            if (kept) {
                reading.take(known->set, set);
            }
            keepDecoded(reading.table,
                        {known->set.rows.at(reading.table), known->set.tables.at(reading.table)},
                        set);
        } else if (&reading == largest) {
            // The thread writes only its table's members of set, while this thread writes the
            // others. Its entries in the shared rows and tables maps are written only after get.
            // If a decode here throws, the future from std::async still waits for the thread in
            // its destructor, and it is destroyed before set.
            apart = std::async(std::launch::async, [&reading, image, kept, &set] {
                return decode(reading, image, kept, set);
            });
        } else {
            keepDecoded(reading.table, decode(reading, image, kept, set), set);
        }
    }
    if (largest) {
        // get rethrows an exception raised by decode on the thread.
        keepDecoded(largest->table, apart.get(), set);
    }
    if (!any) {
        // Images holding none of the nine tables give nothing, not an empty snapshot.
        return std::nullopt;
    }
    return set;
}

}  // namespace

bool WorkingSetSnapshot::operator==(const WorkingSetSnapshot& other) const {
    // Both maps are ordered by name, so equal sets pair their tables in the same order; a
    // differing count of tables makes std::equal false.
    const auto sameTables = [&] {
        return std::equal(tables.begin(), tables.end(), other.tables.begin(), other.tables.end(),
                          [](const auto& one, const auto& two) {
                              // This compares the rows' contents, unlike sameTables, which
                              // compares pointers.
                              return one.first == two.first &&
                                     one.second->rows() == two.second->rows();
                          });
    };
    return cursoAnno == other.cursoAnno && courses == other.courses && units == other.units &&
           subjects == other.subjects && subjectsInTempario == other.subjectsInTempario &&
           activities == other.activities && teachers == other.teachers && rooms == other.rooms &&
           timeSlots == other.timeSlots && offers == other.offers &&
           teacherNames == other.teacherNames && roomNames == other.roomNames &&
           rows == other.rows && sameTables();
}

bool WorkingSetSnapshot::sameTables(const WorkingSetSnapshot& other,
                                    const std::vector<const char*>& names) const {
    return std::all_of(names.begin(), names.end(), [&](const char* table) {
        const auto mine = tables.find(table);
        const auto theirs = other.tables.find(table);
        // A table missing from both sets counts as the same; missing from only one, as different.
        if (mine == tables.end() || theirs == other.tables.end()) {
            return mine == tables.end() && theirs == other.tables.end();
        }
        // Equal only when the same TableRows is shared, as after a take; equal rows decoded twice
        // compare unequal.
        return mine->second == theirs->second;
    });
}

std::optional<WorkingSetSnapshot> readWorkingSet(const std::filesystem::path& directory) {
    // All images are read from the folder before any table is decoded.
    return readWorkingSet(tempario::readWorkingSetImages(directory));
}

std::optional<WorkingSetSnapshot> readWorkingSet(const tempario::WorkingSetImages& images) {
    // With no known snapshot every present table is decoded, and the offers are kept.
    return readSet(images, std::nullopt, Offers::Kept);
}

std::optional<WorkingSetSnapshot> readWorkingSetBeside(
    const tempario::WorkingSetImages& images, const tempario::WorkingSetImages& knownImages,
    const WorkingSetSnapshot& known, Offers offers) {
    return readSet(images, KnownSet{knownImages, known}, offers);
}

}  // namespace quimbo::exporting
