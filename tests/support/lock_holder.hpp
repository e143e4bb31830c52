#pragma once

// A file held as another program holds it, the way Tempario holds the tables it has open.

#include <filesystem>
#include <memory>

namespace quimbo::test {

// Another program holding a file as Tempario holds an open table, for as long as the object
// lives: under an exclusive lock on Linux, opened without sharing on Windows.
class LockHolder {
  public:
    explicit LockHolder(const std::filesystem::path& file);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

  private:
    struct Holder;
    std::unique_ptr<Holder> holder_;
};

}  // namespace quimbo::test
