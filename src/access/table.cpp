// The dBase table engine's Table, in divisions: the helpers they share; opening, creating and
// closing; fields by name and a row's bytes; moving between rows; editing rows and writing them to
// the file; reading values; writing values; locate and the filter; re-creating a table's files.

#include "access/table.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "access/field_values.hpp"
#include "common/error.hpp"
#include "platform/file_moves.hpp"
#include "platform/file_with_content.hpp"
#include "platform/paths.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"
#include "text/numbers.hpp"

namespace quimbo::access {

namespace fs = std::filesystem;

// ---- Helpers: field names, numbers as a row stores them, a table's files ------------------------

namespace {

// Message thrown by post, store and setText when neither append nor edit has begun, that is, while
// the table is in browse state.
const char* const kNotEditing = "La fuente de datos no está en modo de edición o inserción";
// Appended rows wait in memory until they reach 256 KiB (262144 bytes). With a 100-byte record
// that means one write every 2622 rows rather than one per post.
constexpr std::size_t kAppendChunk = 256 * 1024;

// A name without an extension gets .DBF, so "SALES" becomes "SALES.DBF". A name such as
// "sales.txt" keeps its own extension.
std::string withExtension(const std::string& name) {
    return fs::path(name).has_extension() ? name : name + ".DBF";
}

// A letter fieldTypeOf does not know comes back as Unreadable, so the helpers below treat it as
// neither text nor a number.
FieldKind kindOf(const DbfField& f) {
    return fieldTypeOf(f.type).kind;
}

// Only N and F fields, numbers written as text, count as numeric here. Binary integers and other
// binary numbers have kinds of their own and are handled apart.
bool isNumeric(const DbfField& f) {
    return kindOf(f) == FieldKind::DecimalText;
}

// The value as a message quotes it: never the bytes of binary data.
std::string quoted(const std::string& text) {
    // Any control byte or DEL marks the text as binary, and the message names no bytes. Otherwise
    // the text is converted from code page 1252 to UTF-8 and put in single quotes.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            return "Un valor con datos binarios";
        }
    }
    return "'" + text::cp1252ToUtf8(text) + "'";
}

// `where` is appended as given: readers pass whereIs's table, field and row suffix, while setters
// pass nothing.
Error notAnInteger(const std::string& text, const std::string& where = {}) {
    return Error(quoted(text) + " no es un valor entero válido" + where);
}

Error notAFloat(const std::string& text, const std::string& where = {}) {
    return Error(quoted(text) + " no es un valor de coma flotante válido" + where);
}

// True only for magnitudes strictly below 2^31. Callers test this before std::lround so that the
// cast to int32 stays in range.
bool fitsInt32(double value) {
    return std::fabs(value) < 2147483648.0;
}

// Little-endian: 1 becomes the bytes 01 00 00 00, and -1 becomes FF FF FF FF.
std::string int32Bytes(std::int32_t value) {
    std::string bytes(4, '\0');
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// dBase level 7: big-endian with the sign bit flipped.
std::string level7Int32Bytes(std::int32_t value) {
    // With the top bit flipped, byte order follows numeric order: 0 is written 80 00 00 00, 1 is
    // written 80 00 00 01, and -1 is written 7F FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value) ^ 0x80000000U;
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * (3 - i))) & 0xFF);
    }
    return bytes;
}

// Pads on the left with blanks up to width, so "42" at width 5 becomes "   42". The caller checks
// first that the text is no wider than width.
std::string rightAligned(const std::string& text, int width) {
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// An exact, case-sensitive byte comparison. A name given in other capitals is resolved afterwards
// by fieldNamedOtherwise.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Deletes NAME.DBF and NAME.MDX, found without regard to case in one listing of the folder; a
// table held by another program is told, a failed deletion is ignored.
void deleteTableFiles(const fs::path& directory, const std::string& baseName) {
    // One listing serves both lookups, and it matches regardless of case, so "sales.dbf" on disk
    // is found for "SALES.DBF".
    const platform::FolderListing listing(directory);
    for (const char* extension : {".DBF", ".MDX"}) {
        if (auto existing = listing.find(baseName + extension)) {
            // Checked before removal, so a table in use elsewhere raises an error instead of being
            // removed.
            platform::requireNotHeldElsewhere(*existing);
            platform::removeFile(*existing);
        }
    }
}

// A pairwise check done once per open. A duplicate makes field() always start its search at the
// first field.
bool namesAreUnique(const std::vector<DbfField>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            if (sameName(fields[i].name, fields[j].name)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// ---- Opening, creating and closing --------------------------------------------------------------

Table::Table(fs::path directory, std::string tableName)
    : directory_(std::move(directory)), fileName_(withExtension(tableName)) {}

// close() can throw while writing the appended rows or the header, and nothing may leave a
// destructor, so the error is dropped here.
Table::~Table() {
    try {
        close();
    } catch (...) {
        // A destructor must not throw; close() already released the lock.
    }
}

// Tries, in order: the open file's path, then the file that create or recreate last wrote, then a
// case-insensitive match in the folder. Only then does it use the name as given, which may not
// exist yet.
fs::path Table::path() const {
    if (isOpen()) {
        return file_->path();
    }
    if (made_) {
        return *made_;
    }
    if (auto found = platform::findFileIgnoringCase(directory_, fileName_)) {
        return *found;
    }
    return directory_ / fileName_;
}

std::string Table::label() const {
    return platform::pathToUtf8(path());
}

// Writes to whatever path() resolves, which reuses the spelling of an existing file found
// regardless of case.
void Table::create(const FieldDefinitions& fields) {
    requireClosedToCreate();
    writeEmpty(path(), fields);
}

void Table::recreate(const FieldDefinitions& fields) {
    requireClosedToCreate();
    // The base name is fileName_ up to its last dot, so "SALES.DBF" removes SALES.DBF and
    // SALES.MDX, however their names are cased on disk.
    deleteTableFiles(directory_, fileName_.substr(0, fileName_.rfind('.')));
    // Written under its own name: whatever spelling the old file had on disk is gone with it.
    writeEmpty(directory_ / fileName_, fields);
}

// A shared guard: create and recreate both refuse to run while this Table has its file open.
void Table::requireClosedToCreate() const {
    if (isOpen()) {
        throw Error("No se puede crear la tabla " + label() + " mientras está abierta.");
    }
}

// made_ keeps the written path, so path() returns it without another folder listing until close()
// resets it.
void Table::writeEmpty(const fs::path& file, const FieldDefinitions& fields) {
    platform::createFileWithContent(file, buildEmptyTable(fields, std::time(nullptr)));
    made_ = file;
}

// Opening a table that is already open does nothing, even when a different mode is asked for.
void Table::open(OpenMode mode) {
    if (isOpen()) {
        return;
    }
    auto file = std::make_unique<platform::LockedFile>(path(), mode == OpenMode::Exclusive
                                                                   ? platform::LockMode::Exclusive
                                                                   : platform::LockMode::Shared);
    // The whole file is read at once, and parseLayout takes the header and field descriptors from
    // these bytes.
    std::string bytes = file->readAll();
    layout_ = parseLayout(bytes, platform::pathToUtf8(file->path()));
    // A search position left from an earlier open would point into another field list, so it is
    // reset.
    nextField_ = 0;
    namesUnique_ = namesAreUnique(layout_.fields);
    rowCount_ = layout_.recordCount;
    // Every row the header counts is already on disk, so there are no appended rows to flush yet.
    flushedRows_ = rowCount_;
    // The record area kept in the very bytes read: a table is held in memory once.
    bytes.erase(0, std::min<std::size_t>(layout_.headerLength, bytes.size()));
    // After the header is stripped, the bytes are cut to recordCount × recordLength. With 3 rows
    // of 50 bytes, 150 bytes are kept, and the end-of-file mark and anything after it are dropped.
    bytes.resize(
        std::min(bytes.size(), static_cast<std::size_t>(rowCount_) * layout_.recordLength));
    records_ = std::move(bytes);
    file_ = std::move(file);
    // A fresh open starts in browse state, then first() picks the first row that is not deleted
    // and passes the filter.
    state_ = State::Browse;
    modified_ = false;
    first();
}

void Table::close() {
    if (!isOpen()) {
        return;
    }
    // An edit or append still in progress is dropped here, never posted.
    state_ = State::Browse;
    modified_ = false;
    try {
        // Appended rows go first, then the count, so the header never counts a row the file lacks.
        flushAppendedRows();
        writeHeaderCount();
    } catch (...) {
        file_.reset();  // release the lock even when the disk refuses the header
        records_.clear();
        throw;
    }
    // file_ is moved out so that isOpen() is false from here on. The local owner is flushed and
    // destroyed when the function returns.
    auto file = std::move(file_);
    made_.reset();
    current_.reset();
    eof_ = true;
    records_.clear();
    file->flush();
}

void Table::throwNotOpen() const {
    throw Error("La tabla " + label() + " no está abierta.");
}

// ---- Fields by name and a row's bytes -----------------------------------------------------------

const DbfField& Table::field(std::string_view name) const {
    requireOpen();
    const std::vector<DbfField>& fields = layout_.fields;
    // A row is mostly read or written field after field, some skipped: the search starts after
    // the field last asked for and goes round. Where two fields share a name (a crafted file may
    // have them do), it starts at the first, which a name then always means.
    const std::size_t count = fields.size();
    // With fields A, B and C, where B was found last, the search starts at C. Asking for C then
    // matches at once, while asking for A wraps round after C.
    std::size_t i = namesUnique_ && nextField_ < count ? nextField_ : 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!fields[i].hidden && sameName(fields[i].name, name)) {
            nextField_ = i + 1;
            return fields[i];
        }
        i = i + 1 == count ? 0 : i + 1;
    }
    // Reached only when no visible field has exactly this name.
    return fieldNamedOtherwise(name);
}

// A name not given as stored is found by its capitals; a name no field has is an error.
const DbfField& Table::fieldNamedOtherwise(std::string_view name) const {
    // The name is raised with text::upperAToZ and compared exactly, so "name" finds a field stored
    // as NAME. Hidden fields are skipped here too.
    const std::string wanted = text::upperAToZ(std::string(name));
    for (const DbfField& candidate : layout_.fields) {
        if (!candidate.hidden && candidate.name == wanted) {
            return candidate;
        }
    }
    throw Error("No se encuentra el campo '" + std::string(name) + "' en la tabla " + label() +
                ".");
}

std::string_view Table::currentRecord() const {
    if (state_ != State::Browse) {
        // While editing or appending, reads see the pending copy, so a value just set reads back
        // before post.
        return pending_;
    }
    // With no current row, for an empty table or one where every row is hidden, every field reads
    // as empty.
    if (!current_) {
        return {};
    }
    // Row n starts at n × recordLength in records_, since the header was stripped at open. Its
    // first byte is the deletion flag.
    return std::string_view(records_).substr(*current_ * layout_.recordLength,
                                             layout_.recordLength);
}

std::string_view Table::rawValue(const DbfField& f) const {
    const std::string_view record = currentRecord();
    if (record.empty()) {
        return {};
    }
    // f.offset counts from the record's first byte, the deletion flag, so it indexes the record
    // directly.
    return record.substr(f.offset, static_cast<std::size_t>(f.length));
}

// ---- Moving between rows ------------------------------------------------------------------------

bool Table::visible(std::size_t row) const {
    // A '*' in a row's first byte marks it deleted. Such rows are never visible, whether filtered
    // or not.
    if (records_[row * layout_.recordLength] == '*') {
        return false;
    }
    // The filter applies only when it has been set and also switched on.
    if (!filtered_ || !filter_) {
        return true;
    }
    // field() is looked up again for every row, which also moves the field search's starting
    // point.
    return matches(row, field(filter_->field), filter_->value);
}

std::optional<std::size_t> Table::firstVisibleFrom(std::size_t row) const {
    // A linear scan from the given row that returns nothing when no visible row remains.
    for (; row < rowCount_; ++row) {
        if (visible(row)) {
            return row;
        }
    }
    return std::nullopt;
}

void Table::checkBrowseMode() {
    if (state_ == State::Browse) {
        return;
    }
    // Any move first ends an edit: a changed pending row is posted, an untouched one dropped. A
    // failing post throws and stops the move.
    if (modified_) {
        post();
    } else {
        cancel();
    }
}

void Table::first() {
    requireOpen();
    checkBrowseMode();
    current_ = firstVisibleFrom(0);
    // eof_ is true only when no visible row exists at all.
    eof_ = !current_;
}

void Table::next() {
    requireOpen();
    checkBrowseMode();
    if (!current_) {
        eof_ = true;
        return;
    }
    const auto following = firstVisibleFrom(*current_ + 1);
    if (following) {
        current_ = following;
    } else {
        eof_ = true;  // the last row stays current, as in dBase
    }
}

// The index counts visible rows from 0, so moveTo(2) calls first() and then next() twice. A
// negative index stays on the first row but returns false.
bool Table::moveTo(int index) {
    first();
    for (int i = 0; i < index && !eof(); ++i) {
        next();
    }
    return index >= 0 && !eof();
}

// The row's number among all stored rows, deleted and filtered ones included, unlike position().
std::optional<std::size_t> Table::storedRow() const {
    return current_;
}

// Goes to any stored row, even a deleted or filtered one, since visible() is not consulted. It
// returns false only past the row count.
bool Table::goToStoredRow(std::size_t row) {
    requireOpen();
    checkBrowseMode();
    if (row >= rowCount_) {
        return false;
    }
    current_ = row;
    eof_ = false;
    return true;
}

// Counts the visible rows before the current one. If rows 0 to 3 are stored and row 1 is deleted,
// standing on row 3 gives 2.
int Table::position() const {
    if (!current_) {
        return -1;
    }
    int index = 0;
    for (std::size_t row = 0; row < *current_; ++row) {
        index += visible(row) ? 1 : 0;
    }
    return index;
}

// ---- Editing rows and writing them to the file --------------------------------------------------

void Table::append() {
    requireOpen();
    checkBrowseMode();
    // The new record is all blanks, including a blank deletion flag, so the row is not deleted.
    // Its fields read as empty text or 0.
    pending_.assign(layout_.recordLength, ' ');
    state_ = State::Insert;
    // Left false, so moving away before any value is set cancels the new row instead of posting
    // it.
    modified_ = false;
}

void Table::edit() {
    requireOpen();
    // Calling edit again while editing or appending keeps the pending row as it is.
    if (state_ != State::Browse) {
        return;
    }
    if (!current_) {
        // With no current row, editing becomes an append of a blank row.
        append();
        return;
    }
    // A copy of the current row: changes go to pending_, and records_ stays as it was until post.
    pending_ = std::string(currentRecord());
    state_ = State::Edit;
    modified_ = false;
}

// Leaves records_, the file and the current row untouched.
void Table::cancel() {
    state_ = State::Browse;
    modified_ = false;
    pending_.clear();
}

// Appended rows are written in chunks; a changed row that is already on disk is written at once.
void Table::writeRow(std::size_t row) {
    // Rows from flushedRows_ on exist only in memory. They are written once 256 KiB of them wait,
    // or otherwise at close.
    if (row >= flushedRows_) {
        if ((rowCount_ - flushedRows_) * layout_.recordLength >= kAppendChunk) {
            flushAppendedRows();
        }
        return;
    }
    // In a table with a 98-byte header and 50-byte records, row 3 starts at 98 + 150 = 248.
    const std::uint64_t offset =
        layout_.headerLength + static_cast<std::uint64_t>(row) * layout_.recordLength;
    file_->writeAt(offset, std::string_view(records_).substr(row * layout_.recordLength,
                                                             layout_.recordLength));
}

void Table::flushAppendedRows() {
    if (flushedRows_ >= rowCount_) {
        return;
    }
    const std::uint64_t offset =
        layout_.headerLength + static_cast<std::uint64_t>(flushedRows_) * layout_.recordLength;
    // The rows and the end-of-file mark in one write, copied once.
    const std::string_view rows =
        std::string_view(records_).substr(flushedRows_ * layout_.recordLength);
    // Each flush ends the file with the mark, and the next flush overwrites it with the row that
    // follows.
    std::string bytes;
    bytes.reserve(rows.size() + 1);
    bytes.append(rows).push_back(kEndOfFile);
    file_->writeAt(offset, bytes);
    flushedRows_ = rowCount_;
    // The header's row count follows when the table is closed: until then a reader sees the
    // rows counted before, never a count beyond the rows stored.
    headerOutdated_ = true;
}

void Table::writeHeaderCount() {
    if (headerOutdated_) {
        // The date and count sit right after the version byte, at offset 1. They are written only
        // when rows were flushed since the last write.
        file_->writeAt(
            1, headerDateAndCount(std::time(nullptr), static_cast<std::uint32_t>(rowCount_)));
        headerOutdated_ = false;
    }
}

void Table::post() {
    requireOpen();
    if (state_ == State::Browse) {
        throw Error(kNotEditing);
    }
    std::size_t row = 0;
    if (state_ == State::Insert) {
        // A new row goes at the end of records_. If writeRow throws, the row and the count are
        // taken back so memory keeps matching the file.
        row = rowCount_;
        records_ += pending_;
        ++rowCount_;
        try {
            writeRow(row);
        } catch (...) {
            records_.resize(records_.size() - layout_.recordLength);
            --rowCount_;
            throw;
        }
    } else {
        row = *current_;
        // The stored bytes are kept so a failed write can put them back in records_.
        const std::string previous =
            records_.substr(row * layout_.recordLength, layout_.recordLength);
        records_.replace(row * layout_.recordLength, layout_.recordLength, pending_);
        try {
            writeRow(row);
        } catch (...) {
            records_.replace(row * layout_.recordLength, layout_.recordLength, previous);
            throw;
        }
    }
    // The posted row becomes current, a new row included, even when the filter would hide it.
    current_ = row;
    eof_ = false;
    cancel();
}

// ---- Reading values -----------------------------------------------------------------------------

std::string Table::asText(std::string_view name) const {
    const DbfField& f = field(name);
    return fieldText(f, rawValue(f), layout_.family);
}

std::string Table::asText(const DbfField& f) const {
    // A field passed in is checked by address against this table's field list before its offset is
    // used.
    requireOwnField(f);
    return fieldText(f, rawValue(f), layout_.family);
}

// Where a value that cannot be converted stands, for the message: table, field and row.
std::string Table::whereIs(const DbfField& f) const {
    // Rows are shown from 1, so stored row 0 is "1". A row being appended is "nueva", and no
    // current row is "ninguna".
    const std::string row = state_ == State::Insert ? std::string("nueva")
                            : current_              ? std::to_string(*current_ + 1)
                                                    : std::string("ninguna");
    return " (tabla " + label() + ", campo " + f.name + ", fila " + row + ")";
}

// A memo, a picture or a date cannot be read as a number: saying so beats reading it as 0.
void Table::requireNumberBearing(const DbfField& f) const {
    // Only text and N/F fields pass. Binary numbers and logicals are dealt with before callers get
    // here.
    if (kindOf(f) != FieldKind::Text && !isNumeric(f)) {
        throw Error(std::string("El campo no guarda números, sino datos de tipo '") + f.type + "'" +
                    whereIs(f) + ".");
    }
}

std::int32_t Table::asInteger(std::string_view name) const {
    const DbfField& f = field(name);
    // A binary number is rounded with std::lround, so 2.5 gives 3 and -2.5 gives -3. Values of
    // 2^31 or more in magnitude are an error.
    if (const auto number = binaryNumber(f, rawValue(f), layout_.family)) {
        if (!fitsInt32(*number)) {
            throw notAnInteger(shortestNumber(*number), whereIs(f));
        }
        return static_cast<std::int32_t>(std::lround(*number));
    }
    if (kindOf(f) == FieldKind::Logical) {
        // A logical field reads as 1 for true and 0 for false.
        return asBoolean(name) ? 1 : 0;
    }
    requireNumberBearing(f);
    const std::string text = text::AllTrim(asText(name));
    // A blank field reads as 0 rather than failing.
    if (text.empty()) {
        return 0;
    }
    if (const auto value = text::parseInteger(text)) {
        return *value;
    }
    // Only N/F fields accept decimals: "12.50" falls back to parseDecimal and rounds to 13. A text
    // field must hold an integer.
    if (isNumeric(f)) {
        if (const auto number = text::parseDecimal(text); number && fitsInt32(*number)) {
            return static_cast<std::int32_t>(std::lround(*number));
        }
    }
    throw notAnInteger(text, whereIs(f));
}

double Table::asFloat(std::string_view name) const {
    const DbfField& f = field(name);
    // The same order as asInteger, but without rounding, and a text field may hold any decimal.
    if (const auto number = binaryNumber(f, rawValue(f), layout_.family)) {
        return *number;
    }
    if (kindOf(f) == FieldKind::Logical) {
        // asInteger turns the logical into 1.0 or 0.0.
        return asInteger(name);
    }
    requireNumberBearing(f);
    const std::string text = text::AllTrim(asText(name));
    if (text.empty()) {
        return 0;
    }
    if (const auto value = text::parseDecimal(text)) {
        return *value;
    }
    throw notAFloat(text, whereIs(f));
}

bool Table::asBoolean(std::string_view name) const {
    const DbfField& f = field(name);
    return fieldTrue(f, rawValue(f), layout_.family);
}

// ---- Writing values -----------------------------------------------------------------------------

void Table::store(const DbfField& f, const std::string& bytes) {
    // Values go only into pending_; records_ and the file change only at post.
    if (state_ == State::Browse) {
        throw Error(kNotEditing);
    }
    // Cut to the field's width, or padded with blanks to it, in place.
    const auto width = static_cast<std::size_t>(f.length);
    // A longer value is cut, so "ABCDEF" in a 4-wide field keeps "ABCD". A shorter one is padded
    // on the right with blanks.
    const std::size_t kept = std::min(bytes.size(), width);
    char* const at = pending_.data() + f.offset;
    std::memcpy(at, bytes.data(), kept);
    std::memset(at + kept, ' ', width - kept);
    modified_ = true;
}

void Table::setText(std::string_view name, const std::string& value) {
    setText(field(name), value);
}

void Table::setInteger(std::string_view name, std::int32_t value) {
    setInteger(field(name), value);
}

void Table::setFloat(std::string_view name, double value) {
    setFloat(field(name), value);
}

void Table::setBoolean(std::string_view name, bool value) {
    setBoolean(field(name), value);
}

const DbfField& Table::fieldNamed(std::string_view name) const {
    return field(name);
}

// A field handed in must be one of this table's, as open now: its place in the row is trusted.
void Table::requireOwnField(const DbfField& f) const {
    requireOpen();
    const std::vector<DbfField>& fields = layout_.fields;
    // A copy of a DbfField, or one taken from another table, lies outside this vector and is
    // refused.
    if (fields.empty() || &f < fields.data() || &f > &fields.back()) {
        throw Error("El campo " + f.name + " no es de la tabla " + label() + ".");
    }
}

void Table::setText(const DbfField& f, const std::string& value) {
    requireOwnField(f);
    if (state_ == State::Browse) {
        throw Error(kNotEditing);
    }
    switch (kindOf(f)) {
        case FieldKind::DecimalText: {
            const std::string text = text::AllTrim(value);
            // Blank text stores a blank field, not a zero.
            if (text.empty()) {
                store(f, "");
                return;
            }
            const auto number = text::parseDecimal(text);
            if (!number) {
                throw notAFloat(text);
            }
            // Parsed text goes through setFloat, so it is laid out to the field's width and
            // decimals.
            setFloat(f, *number);
            return;
        }
        case FieldKind::Logical:
            // The text is judged by logicalTrue and stored as the single byte T or F.
            setBoolean(f, logicalTrue(value));
            return;
        case FieldKind::Integer: {
            const std::string text = text::AllTrim(value);
            const auto parsed =
                text.empty() ? std::optional<std::int32_t>(0) : text::parseInteger(text);
            if (!parsed) {
                throw notAnInteger(text);
            }
            setInteger(f, *parsed);
            return;
        }
        default:
            // Every other kind takes the text's bytes as they are, cut or padded to the field's
            // width.
            store(f, value);
    }
}

void Table::setInteger(const DbfField& f, std::int32_t value) {
    requireOwnField(f);
    if (kindOf(f) == FieldKind::Integer) {
        // The byte layout depends on the table's family: level 7 writes big-endian with the sign
        // bit flipped, the others little-endian.
        store(f, layout_.family == DbfFamily::DBaseLevel7 ? level7Int32Bytes(value)
                                                          : int32Bytes(value));
        return;
    }
    if (isNumeric(f) && f.decimals > 0) {
        // An N/F field with decimals goes through fixed notation, so 7 in N(6,2) is stored as "
        // 7.00".
        setFloat(f, value);
        return;
    }
    const std::string text = std::to_string(value);
    if (isNumeric(f)) {
        // An integer N field is right-aligned, and too wide a value is an error: 123456 in N(5,0)
        // is refused.
        if (static_cast<int>(text.size()) > f.length) {
            throw Error("El valor " + text + " no cabe en el campo " + f.name + ".");
        }
        store(f, rightAligned(text, f.length));
        return;
    }
    // Any other kind receives the integer's decimal text through setText.
    setText(f, text);
}

void Table::setFloat(const DbfField& f, double value) {
    requireOwnField(f);
    if (!isNumeric(f)) {
        if (kindOf(f) == FieldKind::Integer) {
            // A binary integer field takes the value rounded with std::lround.
            setInteger(f, static_cast<std::int32_t>(std::lround(value)));
            return;
        }
        // Other fields get the shortest text that reads back the same, so 0.1 becomes "0.1".
        setText(f, shortestNumber(value));
        return;
    }
    // 3.14159 in N(8,2) becomes "    3.14". Text wider than the field, such as 123456.7 in N(6,1),
    // is an error and is never cut.
    const std::string text = fixedNotation(f.length, f.decimals, value);
    if (text.empty() || static_cast<int>(text.size()) > f.length) {
        throw Error("El valor " + shortestNumber(value) + " no cabe en el campo " + f.name + ".");
    }
    store(f, text);
}

void Table::setBoolean(const DbfField& f, bool value) {
    requireOwnField(f);
    if (kindOf(f) == FieldKind::Logical) {
        store(f, value ? "T" : "F");
        return;
    }
    // Non-logical fields receive the letter T or F through setText and its rules for their kind.
    setText(f, value ? "T" : "F");
}

// ---- Locate, the filter and the count of rows ---------------------------------------------------

bool Table::matches(std::size_t row, const DbfField& f, const std::string& value) const {
    // Reads the stored bytes of the given row, never the pending copy.
    const std::string_view raw = std::string_view(records_).substr(
        row * layout_.recordLength + f.offset, static_cast<std::size_t>(f.length));
    if (kindOf(f) == FieldKind::Text) {
        // Trailing blanks are ignored on both sides, so "ANA" matches a stored "ANA   ". Other
        // kinds compare fieldText exactly, so a date is given as YYYYMMDD.
        return text::RTrim(raw) == text::RTrim(value);
    }
    return fieldText(f, raw, layout_.family) == value;
}

bool Table::locate(const std::string& fieldList, const std::vector<std::string>& values) {
    requireOpen();
    checkBrowseMode();
    std::vector<const DbfField*> keys;
    std::size_t start = 0;
    // Splits on ';', trimming each piece: "NAME; CITY" gives two keys. The `<=` also takes a piece
    // after the last ';', so an empty piece reaches field() and throws.
    while (start <= fieldList.size()) {
        const std::size_t end = std::min(fieldList.find(';', start), fieldList.size());
        keys.push_back(&field(text::AllTrim(fieldList.substr(start, end - start))));
        start = end + 1;
    }
    if (keys.size() != values.size()) {
        throw Error("La búsqueda en la tabla " + label() + " necesita un valor por campo.");
    }
    // Scans from row 0, not from the current row. With no match, the current row and eof_ are left
    // as they were.
    for (std::size_t row = 0; row < rowCount_; ++row) {
        if (!visible(row)) {
            continue;
        }
        bool all = true;
        for (std::size_t k = 0; k < keys.size() && all; ++k) {
            all = matches(row, *keys[k], values[k]);
        }
        if (all) {
            current_ = row;
            eof_ = false;
            return true;
        }
    }
    return false;
}

void Table::setFilter(const std::string& expression) {
    // parseFilter yields the field and the value that matches() compares on each row.
    filter_ = parseFilter(expression);
    if (isOpen()) {
        field(filter_->field);  // an unknown field is an error now, not while scanning
        if (filtered_) {
            // When the filter is already on, the row set changes, so the position restarts at the
            // first visible row.
            first();
        }
    }
}

void Table::setFiltered(bool filtered) {
    filtered_ = filtered;
    if (isOpen()) {
        if (filtered_ && filter_) {
            field(filter_->field);
        }
        // Switching the filter on or off always moves to the first visible row while the table is
        // open.
        first();
    }
}

int Table::recordCount() const {
    requireOpen();
    int count = 0;
    // Scans every stored row, evaluating deletion and the filter for each one.
    for (std::size_t row = 0; row < rowCount_; ++row) {
        count += visible(row) ? 1 : 0;
    }
    return count;
}

// ---- A table's files ----------------------------------------------------------------------------

void recreateTable(const fs::path& directory, const std::string& baseName,
                   const FieldDefinitions& fields) {
    // A temporary Table that is never opened: the files are removed and an empty table is written
    // under the given base name.
    Table(directory, baseName + ".DBF").recreate(fields);
}

}  // namespace quimbo::access
