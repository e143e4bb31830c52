/*
 * Lays out one teacher's classes as a week grid. The columns are days 1 to 5 plus any other day a
 * class falls on. The rows are slots keyed by frame and slot number, and each cell lists the
 * classes held there. Cells point into profesor.clases, so the returned Semana is usable only
 * while that list lives unchanged.
 */
#include "timetable/revision_week.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "text/clipper.hpp"

namespace quimbo::timetable {

namespace {

using SlotKey = std::pair<std::string, int>;  // frame, slot number

// Classes are grouped by the frame as text::Left cuts it to length 1, together with the class's
// hour.
SlotKey slotOf(const Clase& clase) {
    return {text::Left(clase.marco, 1), clase.hora};
}

}  // namespace

Semana semanaDe(const ProfesorRevisado& profesor, const std::vector<Franja>& franjas) {
    std::set<int> days = {1, 2, 3, 4, 5};
    std::set<std::string> frames;
    for (const Clase& clase : profesor.clases) {
        days.insert(clase.dia);
        frames.insert(slotOf(clase).first);
    }
    std::map<SlotKey, std::string> rows;  // in frame and slot order
    for (const Franja& franja : franjas) {
        // Slot rows come only from franjas of frames some class uses; emplace keeps the first
        // label when two franjas share a key.
        if (frames.contains(franja.marco)) {
            rows.emplace(SlotKey{franja.marco, franja.hora}, etiquetaDeFranja(franja));
        }
    }
    for (const Clase& clase : profesor.clases) {
        const SlotKey slot = slotOf(clase);
        // A slot that no franja names still gets a row. Since emplace never replaces an existing
        // label, slot 3 reads "3ª hora (sin tramo)" only when no franja gave it one.
        rows.emplace(slot, std::to_string(slot.second) + "ª hora (sin tramo)");
    }

    Semana semana;
    semana.dias.assign(days.begin(), days.end());
    std::map<SlotKey, std::size_t> rowIndex;
    for (const auto& [slot, label] : rows) {
        rowIndex[slot] = semana.filas.size();
        semana.filas.push_back(
            {slot.first, label, std::vector<std::vector<const Clase*>>(days.size())});
    }
    for (const Clase& clase : profesor.clases) {
        // The day is always found, since every class day went into days; rowIndex.at likewise
        // cannot miss, because every class slot was added to rows.
        const auto column = std::find(semana.dias.begin(), semana.dias.end(), clase.dia);
        semana.filas[rowIndex.at(slotOf(clase))]
            .celdas[static_cast<std::size_t>(column - semana.dias.begin())]
            .push_back(&clase);
    }
    return semana;
}

}  // namespace quimbo::timetable
