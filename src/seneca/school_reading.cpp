// Reading the school out of the groups, in divisions: one record's values by position; each
// group's records; a value as written and a teacher's full name; and the groups walked once.

#include "seneca/school_reading.hpp"

#include <string_view>
#include <utility>

#include "text/codepage.hpp"

namespace quimbo::seneca {

// ---- One record's values by position ------------------------------------------------------------

namespace {

constexpr char kBlank = ' ';

// AllTrim in place, so that the value keeps its own buffer.
void trim(std::string& text) {
    const std::size_t end = text.find_last_not_of(kBlank);
    if (end == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(end + 1);
    text.erase(0, text.find_first_not_of(kBlank));
}

// A record's values, each taken once by its position.
class Values {
  public:
    explicit Values(Record& record) : datos_(record.takeDatos()) {}

    std::size_t size() const { return datos_.size(); }
    // The conversion steps pass over records with fewer than two values.
    bool enough() const { return datos_.size() >= 2; }

    // The value at `position`, trimmed, taken over; empty when the record has no such position.
    Value take(std::size_t position) {
        if (position >= datos_.size()) {
            return {};
        }
        Value value{std::move(datos_[position].text), std::move(datos_[position].original)};
        trim(value.text);
        trim(value.original);
        return value;
    }
    // The value at `position` untrimmed, copied: read before it is taken.
    std::optional<std::string> given(std::size_t position) const {
        if (position >= datos_.size()) {
            return std::nullopt;
        }
        return datos_[position].text;
    }
    // True when the `nombre_dato` of the value at `position` begins with `name` (case counts).
    bool named(std::size_t position, std::string_view name) const {
        return position < datos_.size() &&
               std::string_view(datos_[position].nombreDato).starts_with(name);
    }

  private:
    std::vector<Dato> datos_;
};

// ---- Each group's records -----------------------------------------------------------------------

Period periodOf(const std::string& seq, Values& values) {
    return {seq, values.take(0), values.take(1), values.take(2)};
}

Course courseOf(std::size_t row, Values& values) {
    return {row, values.take(0), values.take(1)};
}

// Positions 1 and 2 hold the name and the identifier in either order, told apart by their
// `nombre_dato`: position 2 is the identifier when it says so, position 1 the name when it says so.
Subject subjectOf(std::size_t row, Values& values) {
    const bool identifierAt2 = values.named(2, "X_MATERIAOMG");
    const bool nameAt1 = values.named(1, "D_MATERIAC");
    Subject subject{row, values.take(0), {}, {}};
    (identifierAt2 ? subject.xMateriaOmg : subject.dMateriaC) = values.take(2);
    (nameAt1 ? subject.dMateriaC : subject.xMateriaOmg) = values.take(1);
    return subject;
}

Activity activityOf(std::size_t row, Values& values) {
    return {row, values.take(1), values.take(2)};
}

Teacher teacherOf(std::size_t row, Values& values) {
    return {row,
            values.take(0),
            values.take(1),
            values.take(2),
            values.take(3),
            values.take(4),
            values.take(5)};
}

Room roomOf(std::size_t row, Values& values) {
    return {row, values.take(0), values.take(1)};
}

Unit unitOf(std::size_t row, Values& values) {
    return {row, values.take(0), values.take(1), values.take(2)};
}

Frame frameOf(std::size_t row, Values& values) {
    Frame frame;
    frame.row = row;
    frame.enoughValues = values.enough();
    frame.codeGiven = values.given(0).value_or("");
    frame.nameGiven = values.given(1).value_or("");
    frame.startGiven = values.given(2).value_or("");
    frame.endGiven = values.given(3).value_or("");
    frame.xPlaJorEscCen = values.take(0);
    frame.cNombre = values.take(1);
    frame.fInicio = values.take(2);
    frame.fFin = values.take(3);
    return frame;
}

Slot slotOf(std::size_t row, Values& values) {
    Slot slot;
    slot.row = row;
    slot.enoughValues = values.enough();
    slot.nameGiven = values.given(1).value_or("");
    slot.startGiven = values.given(2);
    slot.endGiven = values.given(3);
    slot.frameGiven = values.given(4).value_or("");
    slot.xTramo = values.take(0);
    slot.tHorCen = values.take(1);
    slot.nInicio = values.take(2);
    slot.nFin = values.take(3);
    slot.xPlaJorEscCen = values.take(4);
    return slot;
}

// A group whose records the steps read when they hold two values or more.
template <typename Thing>
struct RecordGroup {
    const char* name;
    std::vector<Thing> School::*things;
    Thing (*read)(std::size_t, Values&);
};

template <typename Thing>
void readRecords(Group& group, const RecordGroup<Thing>& kind, std::size_t& row, School& school) {
    std::vector<Thing>& things = school.*kind.things;
    things.reserve(things.size() + group.records.size());
    for (Record& record : group.records) {
        Values values(record);
        ++row;
        if (values.enough()) {
            things.push_back(kind.read(row, values));
        } else {
            school.passedOver.push_back({kind.name, row, values.size() == 0, values.take(0)});
        }
    }
}

// Frames and slots are read whatever their records hold.
template <typename Thing>
void readEveryRecord(Group& group, std::vector<Thing>& things, std::size_t& row,
                     Thing (*read)(std::size_t, Values&)) {
    things.reserve(things.size() + group.records.size());
    for (Record& record : group.records) {
        Values values(record);
        things.push_back(read(++row, values));
    }
}

}  // namespace

// ---- A value as written, and a teacher's full name
// -----------------------------------------------

Value fullName(const Teacher& teacher) {
    Value name{teacher.tApellido1.text + ' ' + teacher.tApellido2.text + ' ' + teacher.tNombre.text,
               {}};
    if (teacher.tApellido1.changed() || teacher.tApellido2.changed() || teacher.tNombre.changed()) {
        name.original = teacher.tApellido1.asWritten() + ' ' + teacher.tApellido2.asWritten() +
                        ' ' + teacher.tNombre.asWritten();
    }
    return name;
}

std::string Value::asWritten() const {
    return original.empty() ? text::cp1252ToUtf8(text) : original;
}

// ---- The groups walked once ---------------------------------------------------------------------

School readSchool(std::vector<Group> groups) {
    School school;
    // Groups of one name follow each other as one: their records are numbered on.
    std::size_t courses = 0, subjects = 0, activities = 0, teachers = 0, rooms = 0, units = 0,
                frames = 0, slots = 0;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        Group& group = groups[index];
        if (index < 2) {
            Values values(group.values);
            if (values.enough()) {
                school.periods.push_back(periodOf(group.seq, values));
            }
        }
        const std::string_view seq = group.seq;
        if (seq == kCursosDelCentro) {
            readRecords(group, RecordGroup<Course>{kCursosDelCentro, &School::courses, courseOf},
                        courses, school);
        } else if (seq == kMaterias) {
            readRecords(group, RecordGroup<Subject>{kMaterias, &School::subjects, subjectOf},
                        subjects, school);
        } else if (seq == kActividades) {
            readRecords(group, RecordGroup<Activity>{kActividades, &School::activities, activityOf},
                        activities, school);
        } else if (seq == kEmpleados) {
            readRecords(group, RecordGroup<Teacher>{kEmpleados, &School::teachers, teacherOf},
                        teachers, school);
        } else if (seq == kDependencias) {
            readRecords(group, RecordGroup<Room>{kDependencias, &School::rooms, roomOf}, rooms,
                        school);
        } else if (seq == kUnidades) {
            readRecords(group, RecordGroup<Unit>{kUnidades, &School::units, unitOf}, units, school);
        } else if (seq == kJornadasEscolares) {
            readEveryRecord(group, school.frames, frames, frameOf);
        } else if (seq == kTramosHorarios) {
            readEveryRecord(group, school.timeSlots, slots, slotOf);
        }
    }
    return school;
}

}  // namespace quimbo::seneca
