/*
 * Reads a file's last write time and the current moment, both as calendar seconds of the system
 * clock, so the two can be compared directly.
 */
#include "platform/file_times.hpp"

#include <chrono>
#include <system_error>

namespace quimbo::platform {

std::optional<std::time_t> lastWritten(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable file without throwing, and it then
    // yields nothing.
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    // to_time_t needs a system_clock time point, so the file clock's value is converted and cast
    // first, dropping any fraction of a second.
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written)));
}

std::time_t secondNow() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

}  // namespace quimbo::platform
