#include "platform/private_folder.hpp"

#include <random>
#include <system_error>

#include "common/error.hpp"
#include "platform/paths.hpp"

namespace quimbo::platform {

PrivateFolder::PrivateFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        throw Error("No se encuentra la carpeta de archivos temporales del sistema: " +
                    error.message());
    }
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("TransQuimboSeneca-" + std::to_string(seed()));
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw Error("No se puede crear una carpeta de trabajo en " + pathToUtf8(base) + ": " +
                error.message());
}

PrivateFolder::~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace quimbo::platform
