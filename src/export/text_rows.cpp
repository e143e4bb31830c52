/*
 * Holds a working table as rows of text and writes such rows back as a new table. A TextRow either
 * owns its values or points at a shared Image plus a stored row index, reading each value from the
 * image when asked; its first set() copies the image's values into the row and drops the image.
 * The rows of one table share one Fields pointer, so a row that gains a field takes its own copy
 * of the names. textRowsOf copies every value at once, while TableRows builds image-backed rows on
 * the first call to rows(); both skip deleted rows and hidden fields.
 */
#include "export/text_rows.hpp"

#include <utility>

#include "access/table.hpp"
#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::exporting {

std::optional<std::size_t> TextRow::placeOf(std::string_view field) const {
    // A default-constructed row has no fields, so every field is absent from it and reads as
    // empty.
    if (!fields_) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < fields_->size(); ++i) {
        if ((*fields_)[i] == field) {
            return i;
        }
    }
    return std::nullopt;
}

std::string TextRow::valueAt(std::size_t place) const {
    // An image-backed row decodes the stored text on each call, so reading a field twice reads the
    // image twice.
    return image_ ? image_->table->text(row_, *image_->shown[place]) : values_[place];
}

std::vector<std::string> TextRow::values() const {
    if (!image_) {
        return values_;
    }
    std::vector<std::string> read;
    read.reserve(image_->shown.size());
    // Builds the values in the order of Fields, so they line up with a row that holds its own
    // values.
    for (std::size_t place = 0; place < image_->shown.size(); ++place) {
        read.push_back(valueAt(place));
    }
    return read;
}

std::string TextRow::operator[](std::string_view field) const {
    const auto place = placeOf(field);
    // A field the row lacks and a field holding an empty value both read as "".
    return place ? valueAt(*place) : std::string();
}

bool TextRow::storedAlike(const TextRow& other, std::string_view field) const {
    // A row that holds its own values is never judged by stored bytes; false then only means the
    // caller must compare text.
    if (!image_ || !other.image_) {
        return false;
    }
    const auto mine = placeOf(field);
    const auto theirs = other.placeOf(field);
    if (!mine || !theirs) {
        return false;
    }
    const access::DbfField& one = *image_->shown[*mine];
    const access::DbfField& two = *other.image_->shown[*theirs];
    // Type, length and decimals must match as well as the bytes, since the same bytes under
    // another field definition could read as different text.
    return one.type == two.type && one.length == two.length && one.decimals == two.decimals &&
           image_->table->raw(row_, one) == other.image_->table->raw(other.row_, two);
}

void TextRow::set(std::string_view field, std::string value) {
    if (image_) {
        // Done before the lookup, so that values_ has one entry per field when placeOf's index is
        // used.
        values_ = values();  // a changed row holds its values
        image_.reset();
    }
    if (const auto place = placeOf(field)) {
        values_[*place] = std::move(value);
        return;
    }
    // A field the row's table lacks: this row alone gains it.
    auto fields = fields_ ? std::make_shared<std::vector<std::string>>(*fields_)
                          : std::make_shared<std::vector<std::string>>();
    fields->emplace_back(field);
    fields_ = std::move(fields);
    values_.push_back(std::move(value));
}

// Two rows are equal when each field of either reads the same in both.
bool TextRow::operator==(const TextRow& other) const {
    // The same pointer (both null included) or equal name lists in the same order: the values are
    // compared position by position.
    if (fields_ == other.fields_ || (fields_ && other.fields_ && *fields_ == *other.fields_)) {
        return values() == other.values();
    }
    // Otherwise each field of either row is looked up by name in the other, so a field only one
    // row has matches only when its value is empty: {"A"="x"} equals {"A"="x","B"=""}, but not
    // {"A"="x","B"="y"}.
    const auto sameIn = [](const TextRow& one, const TextRow& two) {
        for (std::size_t i = 0; one.fields_ && i < one.fields_->size(); ++i) {
            if (two[(*one.fields_)[i]] != one.valueAt(i)) {
                return false;
            }
        }
        return true;
    };
    return sameIn(*this, other) && sameIn(other, *this);
}

namespace {

// The names of the fields that Tempario shows, and those fields.
std::pair<TextRow::Fields, std::vector<const access::DbfField*>> shownFields(
    const access::TableImage& table) {
    auto names = std::make_shared<std::vector<std::string>>();
    std::vector<const access::DbfField*> shown;
    for (const access::DbfField& field : table.fields()) {
        if (!field.hidden) {
            names->push_back(field.name);
            shown.push_back(&field);
        }
    }
    return {std::move(names), std::move(shown)};
}

}  // namespace

TextRows textRowsOf(const access::TableImage& table) {
    const auto [fields, shown] = shownFields(table);
    TextRows rows;
    rows.reserve(table.storedRows());
    for (std::size_t row = 0; row < table.storedRows(); ++row) {
        if (table.deleted(row)) {
            continue;
        }
        std::vector<std::string> values;
        values.reserve(shown.size());
        for (const access::DbfField* field : shown) {
            values.push_back(table.text(row, *field));
        }
        // Every row shares the one Fields pointer built above.
        rows.emplace_back(fields, std::move(values));
    }
    return rows;
}

const TextRows& TableRows::rows() const {
    // call_once makes callers that ask at the same time wait for a single read; a read that throws
    // leaves the flag unset, so the next call reads again.
    std::call_once(read_, [this] {
        auto [fields, shown] = shownFields(*image_);
        // One Image serves every row, and the rows keep the table image alive through it.
        const auto image =
            std::make_shared<const TextRow::Image>(TextRow::Image{image_, std::move(shown)});
        rows_.clear();  // what a read that failed left
        rows_.reserve(image_->storedRows());
        for (std::size_t row = 0; row < image_->storedRows(); ++row) {
            if (!image_->deleted(row)) {
                rows_.emplace_back(fields, image, row);
            }
        }
    });
    return rows_;
}

TextRows readTextRows(const std::filesystem::path& directory, const char* table) {
    const auto file = platform::findFileIgnoringCase(directory, tempario::dbfFileName(table));
    if (!file) {
        // A table absent from the folder gives no rows rather than an error.
        return {};
    }
    return textRowsOf(access::TableImage::read(*file));
}

void writeTextRows(const std::filesystem::path& directory, const char* table,
                   const access::FieldDefinitions& fields, const TextRows& rows) {
    access::Table target(directory, table);
    // The table is re-created before opening, so only the given rows end up in it.
    target.recreate(fields);
    target.open(access::OpenMode::Exclusive);
    for (const TextRow& row : rows) {
        target.append();
        for (const access::FieldDefinition& field : fields) {
            // Only the given fields are written: a row's extra field is dropped, and a field the
            // row lacks is written as empty.
            target.setText(field.name, row[field.name]);
        }
        target.post();
    }
    target.close();
}

}  // namespace quimbo::exporting
