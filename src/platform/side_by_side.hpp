#pragma once

// Running a few pieces of work at once, one thread each: syncs to disk that arrive together are
// committed together.

#include <cstddef>
#include <functional>

namespace quimbo::platform {

// Runs work(0) … work(count - 1) each on a thread of its own and returns once all are done; a
// piece whose thread cannot be started runs in the calling thread. `work` must not throw.
void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace quimbo::platform
