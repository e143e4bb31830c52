/*
 * FieldReader reads the current row's fields by name, resolving each name once against the stored
 * table and caching the result in found_. Rows that ask for their fields in the same order find
 * each one at next_ without searching. A name outside the export's fields throws, while a field
 * the table lacks resolves to null and reads as empty text or false.
 */
#include "export/field_reader.hpp"

#include <algorithm>

#include "common/error.hpp"

namespace quimbo::exporting {

FieldReader::FieldReader(const access::TableImage& table, std::string tableName,
                         access::FieldDefinitions fields)
    : table_(table), tableName_(std::move(tableName)), fields_(std::move(fields)) {}

std::string FieldReader::text(std::string_view name) const {
    const access::DbfField* field = fieldNamed(name);
    return field ? table_.text(row_, *field) : std::string();
}

bool FieldReader::flag(std::string_view name) const {
    const access::DbfField* field = fieldNamed(name);
    return field && table_.flag(row_, *field);
}

const access::DbfField* FieldReader::fieldNamed(std::string_view name) const {
    // Every row asks for its fields in one order: the one after the last found comes first.
    if (next_ < found_.size() && found_[next_].first == name) {
        return found_[next_++].second;
    }
    // Out of order, the whole cache is searched, and next_ resumes just after the match.
    for (std::size_t at = 0; at < found_.size(); ++at) {
        if (found_[at].first == name) {
            next_ = at + 1;
            return found_[at].second;
        }
    }
    // Checked against the export's fields, not the table's, so a misspelling is told apart from an
    // older table.
    if (std::none_of(fields_.begin(), fields_.end(),
                     [&](const access::FieldDefinition& f) { return f.name == name; })) {
        throw Error("El programa ha buscado en la tabla " + tableName_ + " un campo " +
                    std::string(name) +
                    " que esa tabla no tiene. Es un fallo de TransQuimboSeneca: avise a quien "
                    "lo mantiene.");
    }
    const auto& fields = table_.fields();
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const access::DbfField& f) { return f.name == name; });
    // A missing field is cached as null too, so later rows skip the search.
    found_.emplace_back(name, field == fields.end() ? nullptr : &*field);
    next_ = found_.size();
    return found_.back().second;
}

}  // namespace quimbo::exporting
