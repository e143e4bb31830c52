#pragma once

// The working tables of one set held as their images (see access::TableImage): those an export
// has just built, as they will be put in place, or those a folder holds.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "access/table_image.hpp"

namespace quimbo::tempario {

class WorkingSetImages {
  public:
    // The image of a working table (its name as tempario's constants spell it); nothing when the
    // set lacks the table.
    const access::TableImage* find(const std::string& table) const;
    // The same image, to be kept by what outlives the set (a snapshot's rows).
    std::shared_ptr<const access::TableImage> shared(const std::string& table) const;
    void add(std::string table, access::TableImage image);
    bool empty() const { return images_.empty(); }
    // Each image whose bytes are those of the same table in `other` becomes other's: one copy of
    // the bytes held instead of two. True when both sets hold the same tables, byte for byte
    // (every image is then other's).
    bool shareSameBytes(const WorkingSetImages& other);
    // The tables held, in the working tables' order, each with its image.
    using Images = std::vector<std::pair<std::string, std::shared_ptr<const access::TableImage>>>;
    const Images& all() const { return images_; }

  private:
    Images images_;
};

// The working tables that `folder` holds (found without regard to case), each read with others
// free to read it too. Throws quimbo::Error when one cannot be read.
WorkingSetImages readWorkingSetImages(const std::filesystem::path& folder);

}  // namespace quimbo::tempario
