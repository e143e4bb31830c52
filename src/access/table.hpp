#pragma once

// The dBase table engine: Table, a table read and written row by row as the program uses the
// working tables, and the re-creation of a table's files.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "access/dbf_layout.hpp"
#include "access/field_definition.hpp"
#include "access/table_filter.hpp"
#include "platform/locked_file.hpp"

namespace quimbo::access {

enum class OpenMode { Shared, Exclusive };

// A dBase table with the semantics the working tables rely on: a current row, one pending row
// (edit or insert) that post stores, forward scans in stored order with deleted rows hidden, an
// optional row filter, locate by several fields, and text cut to the field width on store.
// Text values are Windows-1252 bytes.
class Table {
  public:
    // `tableName` is matched without regard to case in `directory`; ".DBF" is added when the name
    // has no extension (CursosT is CURSOST.DBF).
    Table(std::filesystem::path directory, std::string tableName);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Writes a new empty table with exactly these fields, replacing any file of that name.
    void create(const FieldDefinitions& fields);
    // Deletes the table's files (NAME.DBF and NAME.MDX, found without regard to case; a failed
    // deletion is ignored) and writes NAME.DBF anew, empty, with exactly these fields.
    void recreate(const FieldDefinitions& fields);

    void open(OpenMode mode = OpenMode::Shared);
    void close();  // drops a pending row that was not stored
    bool isOpen() const { return file_ != nullptr; }

    void first();
    void next();
    // Makes the index-th visible row current (0-based); false past the last one.
    bool moveTo(int index);
    // The 0-based position of the current row among the visible rows; -1 without one.
    int position() const;
    // The current row's place among the stored rows (deleted ones counted), and the row at such a
    // place made current again at once, whatever the filter: the way back to a row found in an
    // earlier scan. False past the last row.
    std::optional<std::size_t> storedRow() const;
    bool goToStoredRow(std::size_t row);
    bool eof() const { return eof_; }

    void append();
    void edit();
    void post();
    void cancel();
    bool editing() const { return state_ != State::Browse; }

    std::string asText(std::string_view field) const;
    std::int32_t asInteger(std::string_view field) const;
    double asFloat(std::string_view field) const;
    bool asBoolean(std::string_view field) const;

    void setText(std::string_view field, const std::string& value);
    void setInteger(std::string_view field, std::int32_t value);
    void setFloat(std::string_view field, double value);
    void setBoolean(std::string_view field, bool value);

    // A field found once by name (valid while the table stays open), for the setters below: a
    // row after row of values set without searching for each field anew.
    const DbfField& fieldNamed(std::string_view name) const;
    std::string asText(const DbfField& field) const;
    void setText(const DbfField& field, const std::string& value);
    void setInteger(const DbfField& field, std::int32_t value);
    void setFloat(const DbfField& field, double value);
    void setBoolean(const DbfField& field, bool value);

    // Fields joined by ";", one value per field; exact match, trailing blanks of text fields
    // insignificant. Makes the first matching row current.
    bool locate(const std::string& fields, const std::vector<std::string>& values);

    void setFilter(const std::string& expression);
    void setFiltered(bool filtered);

    // Visible rows: not deleted and, while filtering, passing the filter.
    int recordCount() const;

    const std::vector<DbfField>& fields() const { return layout_.fields; }
    std::filesystem::path path() const;
    std::string label() const;

  private:
    enum class State { Browse, Edit, Insert };

    void requireOpen() const {
        if (!isOpen()) {
            throwNotOpen();
        }
    }
    [[noreturn]] void throwNotOpen() const;
    void requireClosedToCreate() const;
    void writeEmpty(const std::filesystem::path& file, const FieldDefinitions& fields);
    void requireOwnField(const DbfField& field) const;
    const DbfField& field(std::string_view name) const;
    const DbfField& fieldNamedOtherwise(std::string_view name) const;
    std::string_view currentRecord() const;
    std::string_view rawValue(const DbfField& field) const;
    std::string whereIs(const DbfField& field) const;
    void requireNumberBearing(const DbfField& field) const;
    void store(const DbfField& field, const std::string& bytes);
    void checkBrowseMode();
    bool visible(std::size_t row) const;
    std::optional<std::size_t> firstVisibleFrom(std::size_t row) const;
    bool matches(std::size_t row, const DbfField& field, const std::string& value) const;
    void writeRow(std::size_t row);
    void flushAppendedRows();
    void writeHeaderCount();

    std::filesystem::path directory_;
    std::string fileName_;
    // The file this table wrote anew, taken by the next open() without looking for it again.
    std::optional<std::filesystem::path> made_;
    std::unique_ptr<platform::LockedFile> file_;
    DbfLayout layout_;
    mutable std::size_t nextField_ = 0;  // where field() looks first: rows are set field by field
    bool namesUnique_ = true;
    std::string records_;  // the record area: recordCount × recordLength bytes
    std::size_t rowCount_ = 0;
    std::size_t flushedRows_ = 0;  // rows already written to the file
    std::optional<std::size_t> current_;
    bool eof_ = true;
    State state_ = State::Browse;
    bool modified_ = false;
    bool headerOutdated_ = false;
    std::string pending_;
    std::optional<TableFilter> filter_;
    bool filtered_ = false;
};

// The re-creation of a working table: deletes NAME.DBF and NAME.MDX (found without regard to
// case; a failed deletion is ignored) and creates NAME.DBF with the given fields.
void recreateTable(const std::filesystem::path& directory, const std::string& baseName,
                   const FieldDefinitions& fields);

}  // namespace quimbo::access
