/*
 * Lays out one teacher's week as a grid. It collects the days and frames the lessons use, then
 * makes one row for each known slot of those frames and one for any slot that only a lesson names.
 * Finally it drops each lesson into the cell of its row and day column.
 */
#include "timetable/review_week.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "text/clipper.hpp"

namespace quimbo::timetable {

namespace {

using SlotKey = std::pair<std::string, int>;  // frame, slot number

SlotKey slotOf(const Lesson& lesson) {
    return {text::Left(lesson.marco, 1), lesson.hora};
}

}  // namespace

Week weekOf(const ReviewedTeacher& teacher, const std::vector<FrameSlot>& slots) {
    std::set<int> days = {1, 2, 3, 4, 5};
    std::set<std::string> frames;
    for (const Lesson& lesson : teacher.lessons) {
        days.insert(lesson.dia);
        frames.insert(slotOf(lesson).first);
    }
    std::map<SlotKey, std::string> rows;  // in frame and slot order
    for (const FrameSlot& slot : slots) {
        if (frames.contains(slot.marco)) {
            rows.emplace(SlotKey{slot.marco, slot.hora}, slotLabel(slot));
        }
    }
    for (const Lesson& lesson : teacher.lessons) {
        const SlotKey slot = slotOf(lesson);
        // emplace keeps a label already taken from the slots, so this only adds rows for slots
        // that the list lacks. Slot 9 of frame "0", for example, becomes "9ª hora (sin tramo)".
        rows.emplace(slot, std::to_string(slot.second) + "ª hora (sin tramo)");
    }

    Week week;
    week.days.assign(days.begin(), days.end());
    std::map<SlotKey, std::size_t> rowIndex;
    for (const auto& [slot, label] : rows) {
        rowIndex[slot] = week.rows.size();
        week.rows.push_back(
            {slot.first, label, std::vector<std::vector<const Lesson*>>(days.size())});
    }
    for (const Lesson& lesson : teacher.lessons) {
        // Every lesson's day was inserted into days, and week.days copies that set, so find always
        // lands on a column.
        const auto column = std::find(week.days.begin(), week.days.end(), lesson.dia);
        week.rows[rowIndex.at(slotOf(lesson))]
            .cells[static_cast<std::size_t>(column - week.days.begin())]
            .push_back(&lesson);
    }
    return week;
}

}  // namespace quimbo::timetable
