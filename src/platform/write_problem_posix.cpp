/*
 * POSIX answers for the write-problem texts: errno codes pass through unchanged, lengths count
 * bytes, paths stop at PATH_MAX.
 */
#include <climits>

#include "platform/write_problem.hpp"

namespace quimbo::platform {

int errnoOfSystemCode(int code) {
    return code;
}

std::string lengthUnitsText() {
    return "bytes (una letra con tilde o una ñ ocupa dos)";
}

std::size_t pathLengthLimit() {
    return PATH_MAX - 1;
}

}  // namespace quimbo::platform
