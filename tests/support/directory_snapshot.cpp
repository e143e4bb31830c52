#include "support/directory_snapshot.hpp"

#include "support/temp_dir.hpp"

namespace quimbo::test {

namespace {

// A file's bytes; a file whose bytes another holds locked (on Windows, the run lock's file while
// a run holds it) by its size alone, since nothing but its holder may read it then.
std::string contentsOf(const std::filesystem::path& file) {
    try {
        return readFile(file);
    } catch (const std::exception&) {
        return "<bloqueado: " + std::to_string(std::filesystem::file_size(file)) + " bytes>";
    }
}

}  // namespace

Snapshot snapshotOf(const std::filesystem::path& directory) {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = readFile(entry.path());
        }
    }
    return files;
}

Snapshot treeSnapshotOf(const std::filesystem::path& directory) {
    Snapshot entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        const std::string name = entry.path().lexically_relative(directory).generic_string();
        if (entry.is_directory()) {
            entries[name + "/"] = "";
        } else {
            entries[name] = contentsOf(entry.path());
        }
    }
    return entries;
}

}  // namespace quimbo::test
