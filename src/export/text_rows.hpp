#pragma once

// A working table held whole as rows of text: read from a folder, changed, and written back with
// the fields the export gives it. What an export that keeps Tempario's work reads and rewrites.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "access/field_definition.hpp"
#include "access/table_image.hpp"

namespace quimbo::exporting {

// One row, each field read as text (Windows-1252); a field the table lacks reads as empty. The
// rows of one table share their fields' names, so that a row is its values alone; a row of a
// table's image reads each value from the image when asked, until it is changed.
class TextRow {
  public:
    using Fields = std::shared_ptr<const std::vector<std::string>>;
    // A table's image with the fields that Tempario shows, in the order of Fields.
    struct Image {
        std::shared_ptr<const access::TableImage> table;
        std::vector<const access::DbfField*> shown;
    };

    TextRow() = default;
    // A row of a table whose fields are `fields`, their values given in the same order.
    TextRow(Fields fields, std::vector<std::string> values)
        : fields_(std::move(fields)), values_(std::move(values)) {}
    // The stored row `row` of an image.
    TextRow(Fields fields, std::shared_ptr<const Image> image, std::size_t row)
        : fields_(std::move(fields)), image_(std::move(image)), row_(row) {}

    std::string operator[](std::string_view field) const;
    // True when both rows read `field` from images whose field is stored alike and holds the
    // very same bytes: then they read the same, without reading it. False tells nothing.
    bool storedAlike(const TextRow& other, std::string_view field) const;
    void set(std::string_view field, std::string value);
    bool operator==(const TextRow& other) const;

  private:
    // The place of `field` among the row's fields; nothing when the row lacks it.
    std::optional<std::size_t> placeOf(std::string_view field) const;
    std::string valueAt(std::size_t place) const;
    std::vector<std::string> values() const;

    Fields fields_;
    std::vector<std::string> values_;     // when the row holds its values
    std::shared_ptr<const Image> image_;  // when it reads them from an image
    std::size_t row_ = 0;
};

using TextRows = std::vector<TextRow>;

// A logical field read as text: "True", or T or Y as other programs write it.
inline bool readsTrue(const std::string& logical) {
    return !logical.empty() &&
           (logical[0] == 'T' || logical[0] == 't' || logical[0] == 'Y' || logical[0] == 'y');
}

// Every visible row of a table's image, each field that Tempario shows read as text.
TextRows textRowsOf(const access::TableImage& table);

// The rows of one table, whole, read from its image the first time they are asked for: most
// exports never compare them. Parts of a review made side by side may ask at once.
class TableRows {
  public:
    explicit TableRows(std::shared_ptr<const access::TableImage> image)
        : image_(std::move(image)) {}
    const TextRows& rows() const;

  private:
    std::shared_ptr<const access::TableImage> image_;
    mutable std::once_flag read_;
    mutable TextRows rows_;
};

// Every visible row of `table` in `directory`, read with others free to read it too; none when
// the table is not there. Throws quimbo::Error when it cannot be read.
TextRows readTextRows(const std::filesystem::path& directory, const char* table);

// Re-creates `table` in `directory` with `fields` and the rows, in their order.
void writeTextRows(const std::filesystem::path& directory, const char* table,
                   const access::FieldDefinitions& fields, const TextRows& rows);

}  // namespace quimbo::exporting
