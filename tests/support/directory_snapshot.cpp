#include "support/directory_snapshot.hpp"

#include "support/temp_dir.hpp"

namespace quimbo::test {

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
            entries[name] = readFile(entry.path());
        }
    }
    return entries;
}

}  // namespace quimbo::test
