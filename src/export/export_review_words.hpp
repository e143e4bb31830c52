#pragma once

// What the export's review says in words: the line of totals of what changed, each field that
// changed, and the warnings grouped by cause with what to do about each.

#include <optional>
#include <string>
#include <vector>

#include "export/export_review.hpp"

namespace quimbo::exporting {

// One line of totals, without its full stop: "Cambios desde las tablas que había antes: 3
// profesores nuevos, 1 unidad menos y 12 clases cambiadas"; for a first export, that there was
// nothing before; for an export that changes nothing, that nothing changed.
std::string totalsLine(const std::optional<ExportChanges>& changes);

// The words of a kind of thing: "profesor", "profesores".
std::string thingsInWords(ThingKind kind, std::size_t count);

// A field that changed in so many things, without its full stop: "12 clases con otras horas en
// Tempario vuelven a 4 horas", "1 aula pierde la capacidad (MAXALUM) que tenía en Tempario".
std::string changedFieldInWords(const ChangedField& field);

// "2 materias escritas a mano en Tempario que ya no están".
std::string typedByHandGoneInWords(ThingKind kind, std::size_t count);

// The warnings grouped by cause in a fixed order, each group with its title and advice.
std::vector<WarningGroup> groupedWarnings(const std::vector<ExportWarning>& warnings);

}  // namespace quimbo::exporting
