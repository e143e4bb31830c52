#include "platform/memory_reuse.hpp"

#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quimbo::platform {

namespace {

// Larger than any buffer of a school's run, and the largest glibc accepts on 64 bits; what is
// larger still is mapped on its own, as before.
constexpr int kMappedOnItsOwn = 32 * 1024 * 1024;

}  // namespace

void keepLargeBlocksForReuse() {
#if defined(__GLIBC__)
    // glibc maps every block above 128 KiB on its own and unmaps it when freed (it raises that
    // threshold only after such a block is freed, for the next). Other C libraries: as they are.
    mallopt(M_MMAP_THRESHOLD, kMappedOnItsOwn);
#endif
}

}  // namespace quimbo::platform
