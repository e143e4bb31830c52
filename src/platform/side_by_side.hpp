#pragma once

// Running a few pieces of work at once, one thread each: syncs to disk that arrive together are
// committed together, and steps that need nothing of one another take a processor each.

#include <cstddef>
#include <functional>
#include <vector>

namespace quimbo::platform {

// Runs work(0) … work(count - 1) at once and returns when all are done: the last in the calling
// thread, each other on a thread of its own (in the calling thread too when no thread can be
// started). `work` must not throw.
void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

// Runs the pieces at once, as runSideBySide does, and returns once all are done. When any threw,
// the exception of the first in `pieces` that threw is thrown again: the one that running them one
// after another, in that order, would have met first.
void runEachSideBySide(const std::vector<std::function<void()>>& pieces);

}  // namespace quimbo::platform
