#include "platform/atomic_file.hpp"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "common/error.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_moves.hpp"
#include "platform/own_entries.hpp"
#include "platform/paths.hpp"
#include "platform/temporary_files.hpp"
#include "platform/write_problem.hpp"

namespace quimbo::platform {

namespace fs = std::filesystem;

void writeAndCloseDescriptor(const fs::path& target, const fs::path& temporary, int descriptor,
                             const std::function<bool(int descriptor)>& write, int (*sync)(int),
                             int (*close)(int)) {
    takeWriteError();  // what an earlier write left is not this file's
    bool written = false;
    try {
        written = write(descriptor);
    } catch (...) {
        close(descriptor);
        // A writer that gives up on a refused write says only that it could not write.
        if (const std::error_code refused = takeWriteError()) {
            throw Error(cannotWriteText(target, refused, WriteStage::Writing));
        }
        throw;
    }
    bool ok = written;
    std::error_code error = written ? std::error_code() : takeWriteError();
    if (ok && writeFaultInjected(target, 0)) {
        ok = false;
        error = std::make_error_code(std::errc::no_space_on_device);
    }
    if (flushFaultInjected(temporary)) {
        ok = false;
    } else if (sync(descriptor) != 0) {
        error = ok ? std::error_code(errno, std::generic_category()) : error;
        ok = false;
    }
    if (close(descriptor) != 0) {
        error = ok ? std::error_code(errno, std::generic_category()) : error;
        ok = false;
    }
    if (!ok) {
        throw Error(cannotWriteText(target, error, WriteStage::Writing));
    }
}

namespace {

// The temporary beside `target`, written whole by `writeTemporary` and synced; nothing is left
// when it throws.
fs::path writeBeside(const fs::path& target,
                     const std::function<void(const fs::path&)>& writeTemporary) {
    // Refused before anything is touched: a name that the system cannot hold.
    if (lengthOnThisSystem(target.filename()) > kFileNameLimit) {
        throw Error(cannotWriteText(target, std::make_error_code(std::errc::filename_too_long),
                                    WriteStage::Creating));
    }
    removeLeftoverTemporaries(target);  // of a write of this file that was killed half-way
    const fs::path temporary = temporaryBeside(target);
    // Removed like our own files: read-only or not, and waiting for a scanner that holds it.
    try {
        writeTemporary(temporary);
    } catch (...) {
        removeOwnTree(temporary);
        throw;
    }
    return temporary;
}

// The temporary takes the place of `target`; when it cannot, it is removed.
void moveIntoPlace(const fs::path& temporary, const fs::path& target, FolderSync folderSync) {
    unhideTemporary(temporary);
    if (!renameReplacing(temporary, target)) {
        removeOwnTree(temporary);
        throw Error("No se puede escribir el archivo " + pathToUtf8(target) +
                    ". Compruebe que la carpeta existe, que tiene permiso de escritura y que "
                    "ningún programa tiene abierto el archivo.");
    }
    if (folderSync == FolderSync::Now) {
        syncDirectory(target.parent_path());
    }
}

}  // namespace

void replaceFileAtomically(const fs::path& target,
                           const std::function<void(const fs::path&)>& writeTemporary,
                           FolderSync folderSync) {
    moveIntoPlace(writeBeside(target, writeTemporary), target, folderSync);
}

void writeFileAtomically(const fs::path& target, const std::string& bytes, FolderSync folderSync) {
    FileBesideItsPlace(target, bytes).putInPlace(folderSync);
}

FileBesideItsPlace::FileBesideItsPlace(const fs::path& target, const std::string& bytes)
    : target_(target), temporary_(writeBeside(target, [&](const fs::path& temporary) {
          writeThroughDescriptor(target, temporary,
                                 [&](int descriptor) { return writeAllTo(descriptor, bytes); });
      })) {}

FileBesideItsPlace::~FileBesideItsPlace() {
    if (!placed_) {
        removeOwnTree(temporary_);
    }
}

void FileBesideItsPlace::putInPlace(FolderSync folderSync) {
    placed_ = true;  // in place, or removed by the move that failed
    moveIntoPlace(temporary_, target_, folderSync);
}

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Error("No se puede leer el archivo " + pathToUtf8(path) + ".");
    }
    std::string bytes;
    // Room for the whole file at once when its size is known; read in large blocks either way.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size < (std::uintmax_t{1} << 40)) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    try {
        // A read error (a directory opened as a file, a failing disk) throws from the buffer.
        char block[1 << 16];
        while (in.read(block, sizeof block) || in.gcount() > 0) {
            bytes.append(block, static_cast<std::size_t>(in.gcount()));
        }
    } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::badbit);
    }
    if (in.bad()) {
        throw Error("No se puede leer el archivo " + pathToUtf8(path) + ".");
    }
    return bytes;
}

}  // namespace quimbo::platform
