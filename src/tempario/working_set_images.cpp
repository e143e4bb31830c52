/*
 * Holds each working table's image behind a shared pointer, in the order added, so that two sets
 * can point at one copy of identical bytes and a snapshot can keep an image after its set is gone.
 * readWorkingSetImages fills a set from a folder, and shareSameBytes then merges a freshly built
 * set with another.
 */
#include "tempario/working_set_images.hpp"

#include "platform/paths.hpp"
#include "tempario/working_tables.hpp"

namespace quimbo::tempario {

const access::TableImage* WorkingSetImages::find(const std::string& table) const {
    return shared(table).get();
}

// A linear search on the exact name as added, case included; the first entry with that name wins.
std::shared_ptr<const access::TableImage> WorkingSetImages::shared(const std::string& table) const {
    for (const auto& [name, image] : images_) {
        if (name == table) {
            return image;
        }
    }
    return nullptr;
}

// `all` starts false when the counts differ, so an extra table in either set gives false even when
// every image here finds its match.
bool WorkingSetImages::shareSameBytes(const WorkingSetImages& other) {
    bool all = images_.size() == other.images_.size();
    for (auto& [table, image] : images_) {
        if (const auto same = other.shared(table); same && same->bytes() == image->bytes()) {
            image = same;
        } else {
            all = false;
        }
    }
    return all;
}

void WorkingSetImages::add(std::string table, access::TableImage image) {
    images_.emplace_back(std::move(table),
                         std::make_shared<const access::TableImage>(std::move(image)));
}

WorkingSetImages readWorkingSetImages(const std::filesystem::path& folder) {
    WorkingSetImages images;
    const platform::FolderListing listing(folder);  // read once for the nine
    for (const std::string& table : workingTableNames()) {
        // A table the folder lacks is skipped, not reported: the set then just holds fewer images.
        if (const auto file = listing.find(dbfFileName(table.c_str()))) {
            images.add(table, access::TableImage::read(*file));
        }
    }
    return images;
}

}  // namespace quimbo::tempario
