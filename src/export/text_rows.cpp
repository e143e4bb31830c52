#include "export/text_rows.hpp"

#include "access/table.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exporting {

TextRows readTextRows(const std::filesystem::path& directory, const char* table) {
    if (!platform::findFileIgnoringCase(directory, tempario::dbfFileName(table))) {
        return {};
    }
    access::Table source(directory, table);
    source.open(access::OpenMode::Shared);
    TextRows rows;
    for (source.first(); !source.eof(); source.next()) {
        TextRow row;
        for (const access::DbfField& field : source.fields()) {
            if (field.hidden) {
                continue;
            }
            row.set(field.name, source.asText(field));
        }
        rows.push_back(std::move(row));
    }
    source.close();
    return rows;
}

void writeTextRows(const std::filesystem::path& directory, const char* table,
                   const access::FieldDefinitions& fields, const TextRows& rows) {
    access::recreateTable(directory, table, fields);
    access::Table target(directory, table);
    target.open(access::OpenMode::Exclusive);
    for (const TextRow& row : rows) {
        target.append();
        for (const access::FieldDefinition& field : fields) {
            target.setText(field.name, row[field.name]);
        }
        target.post();
    }
    target.close();
}

}  // namespace quimbo::exporting
