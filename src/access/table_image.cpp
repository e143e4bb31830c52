/*
 * Holds a table file's bytes and reads its records in place. The constructor parses the header
 * once through parseLayout and counts how many whole rows the bytes hold. Each accessor slices a
 * record out of the bytes using the header length and record length. It then decodes the value
 * with fieldText or fieldTrue, using the layout's family.
 */
#include "access/table_image.hpp"

#include <algorithm>

#include "access/field_values.hpp"
#include "platform/locked_file.hpp"
#include "platform/paths.hpp"

namespace quimbo::access {

TableImage::TableImage(std::string bytes, std::string label)
    : bytes_(std::move(bytes)), label_(std::move(label)), layout_(parseLayout(bytes_, label_)) {
    // As Table keeps it: the rows the header counts, as far as the file holds them whole.
    const std::size_t area =
        bytes_.size() - std::min<std::size_t>(layout_.headerLength, bytes_.size());
    rows_ = layout_.recordLength == 0
                ? 0
                : std::min<std::size_t>(layout_.recordCount, area / layout_.recordLength);
}

TableImage TableImage::read(const std::filesystem::path& file) {
    const platform::LockedFile opened(file, platform::LockMode::Shared);
    return TableImage(opened.readAll(), platform::pathToUtf8(opened.path()));
}

std::string_view TableImage::record(std::size_t row) const {
    // There is no bounds check: row must be below storedRows().
    return std::string_view(bytes_).substr(layout_.headerLength + row * layout_.recordLength,
                                           layout_.recordLength);
}

bool TableImage::deleted(std::size_t row) const {
    // The first byte of each record is its deletion mark.
    return record(row).front() == '*';
}

std::string_view TableImage::raw(std::size_t row, const DbfField& field) const {
    return record(row).substr(field.offset, static_cast<std::size_t>(field.length));
}

std::string TableImage::text(std::size_t row, const DbfField& field) const {
    return fieldText(field, raw(row, field), layout_.family);
}

bool TableImage::blank(std::size_t row, const DbfField& field) const {
    // A text field is blank when it holds only spaces; other kinds are blank when their decoded
    // text is empty.
    if (fieldTypeOf(field.type).kind == FieldKind::Text) {
        return raw(row, field).find_first_not_of(' ') == std::string_view::npos;
    }
    return text(row, field).empty();
}

bool TableImage::flag(std::size_t row, const DbfField& field) const {
    return fieldTrue(field, raw(row, field), layout_.family);
}

}  // namespace quimbo::access
