#include "platform/scratch_file.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/atomic_file.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "platform/temporary_files.hpp"
#include "platform/write_problem.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

struct ScratchFile::Stream {
    std::fstream file;
};

namespace {

// ".<name>-aparte.<number>.tmp": not one of the temporaries of `target` itself.
fs::path scratchTarget(const fs::path& target) {
    fs::path name = target;
    name += "-aparte";
    return name;
}

}  // namespace

ScratchFile::ScratchFile(const fs::path& target) : stream_(std::make_unique<Stream>()) {
    removeLeftoverTemporaries(scratchTarget(target));
    path_ = temporaryBeside(scratchTarget(target));
    error_ = createFaultInjected(path_);
    if (error_) {
        failed_ = true;
        return;
    }
    errno = 0;
    stream_->file.open(path_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    failed_ = !stream_->file.is_open();
    if (failed_) {
        error_ = std::error_code(errno, std::generic_category());
    } else {
        hideTemporary(path_);
    }
}

ScratchFile::~ScratchFile() {
    stream_->file.close();
    removeOwnTree(path_);
}

bool ScratchFile::append(std::string_view bytes) {
    if (!failed_) {
        errno = 0;
        stream_->file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        failed_ = !stream_->file;
        error_ = failed_ ? std::error_code(errno, std::generic_category()) : error_;
    }
    return !failed_;
}

bool ScratchFile::readBack(const std::function<bool(std::string_view)>& take) {
    if (failed_ || !stream_->file.flush() || !stream_->file.seekg(0)) {
        noteWriteError(error_ ? error_ : std::error_code(errno, std::generic_category()));
        return false;
    }
    char block[1 << 16];
    while (stream_->file.read(block, sizeof block) || stream_->file.gcount() > 0) {
        if (!take(std::string_view(block, static_cast<std::size_t>(stream_->file.gcount())))) {
            return false;
        }
    }
    return stream_->file.eof() && !stream_->file.bad();
}

}  // namespace quimbo::platform
