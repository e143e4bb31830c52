#pragma once

// Séneca's exchange document as it is read, by the addressing rules of the envelope
// SERVICIO / BLOQUE_DATOS / grupo_datos[@seq] / grupo_datos / dato: the groups, their records and
// each record's values by position, which school_reading turns into the school once; and telling
// Séneca's exports from the HORARIOS documents that the timetable export writes.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "access/xml_document.hpp"
#include "seneca/group_names.hpp"

namespace quimbo::seneca {

// One `dato`: all the text inside it, in Windows-1252, and its `nombre_dato` attribute (UTF-8).
struct Dato {
    std::string text;
    std::string nombreDato;
    // The text as the file holds it (UTF-8), kept only when Windows-1252 cannot hold it, so
    // that what a conversion changes can be named.
    std::string original = {};
    bool operator==(const Dato&) const = default;
};

// A `dato` from its text as the parser gives it (UTF-8).
Dato datoFromUtf8(const std::string& utf8, std::string nombreDato);

// One record: its own `dato` children in document order.
class Record {
  public:
    Record() = default;
    explicit Record(std::vector<Dato> datos) : datos_(std::move(datos)) {}

    std::size_t size() const { return datos_.size(); }
    // The value at `position`, untrimmed; empty when the record has no such position.
    const std::string& raw(std::size_t position) const;
    // The value at `position` passed through AllTrim; empty when missing.
    std::string value(std::size_t position) const;
    // The `nombre_dato` attribute of the `dato` at `position`; empty when missing.
    const std::string& nombreDato(std::size_t position) const;

    void add(Dato dato) { datos_.push_back(std::move(dato)); }
    // Its values, taken over: the record is left without any.
    std::vector<Dato> takeDatos() { return std::exchange(datos_, {}); }
    bool operator==(const Record&) const = default;

  private:
    std::vector<Dato> datos_;
};

// A group of BLOQUE_DATOS: its `seq` (empty when it has none), its own values and its records.
struct Group {
    std::string seq;
    Record values;
    std::vector<Record> records;
    bool operator==(const Group&) const = default;
};

// The records that a reading selects, in document order, pointing into their document.
class RecordList {
  public:
    class Iterator {
      public:
        explicit Iterator(std::vector<const Record*>::const_iterator at) : at_(at) {}
        const Record& operator*() const { return **at_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

      private:
        std::vector<const Record*>::const_iterator at_;
    };

    void add(const Record& record) { records_.push_back(&record); }
    Iterator begin() const { return Iterator(records_.begin()); }
    Iterator end() const { return Iterator(records_.end()); }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const Record& front() const { return *records_.front(); }
    const Record& operator[](std::size_t index) const { return *records_[index]; }

  private:
    std::vector<const Record*> records_;
};

// What the conversions read of a Séneca file, whichever way it was read.
struct ExchangeDocument {
    std::vector<Group> groups;  // every /SERVICIO/BLOQUE_DATOS/grupo_datos, in document order
    std::string rootTipo;       // the root element's `tipo` attribute (UTF-8), whatever its name
    // All the text of the first element inside the first /SERVICIO/BLOQUE_DATOS (UTF-8): the
    // school year leads it.
    std::string firstGroupText;
    access::XmlDeclaration declaration;  // which the HORARIOS file repeats
    // The single-byte encoding that the file declared although its bytes are UTF-8 (a Séneca file
    // re-saved by Notepad), read as UTF-8; empty for every other file.
    std::string declaredButUtf8;
    bool operator==(const ExchangeDocument&) const = default;
};

// The records of a named group, in document order (groups of the same name follow each other);
// the top-level groups when `group` is empty.
RecordList recordsOf(const ExchangeDocument& document, const std::string& group);
RecordList recordsOf(const ExchangeDocument&& document, const std::string& group) = delete;

// The top-level groups as records of their own `dato` children.
RecordList topLevelGroups(const ExchangeDocument& document);
RecordList topLevelGroups(const ExchangeDocument&& document) = delete;

// True when the document has /SERVICIO/BLOQUE_DATOS with at least one data group.
bool hasDataBlock(const ExchangeDocument& document);

// True for a HORARIOS document as the timetable export writes them for Séneca to import, told by
// what it holds: a root of `tipo` "I" (a file to import), or the group of teachers' timetables
// without any of the groups that an export holds. Séneca's own export for timetable generators
// is of module HORARIOS too (`modulo="HORARIOS" tipo="E"`), so the module tells nothing. A file
// that holds both the timetables and an export's groups is read as the export it also is.
bool isHorariosDocument(const ExchangeDocument& document);

}  // namespace quimbo::seneca
