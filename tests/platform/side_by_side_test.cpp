#include "platform/side_by_side.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quimbo::platform {
namespace {

// Every piece runs once, and all have run when the call returns; none of them on the caller's
// thread while threads can be had.
TEST(SideBySide, RunsEveryPieceOnceAndReturnsWhenAllAreDone) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
        std::vector<std::atomic<int>> runs(count);
        std::atomic<int> onCaller{0};
        const auto caller = std::this_thread::get_id();
        runSideBySide(count, [&](std::size_t i) {
            ++runs[i];
            onCaller += std::this_thread::get_id() == caller ? 1 : 0;
        });
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(runs[i].load(), 1) << i << " of " << count;
        }
        EXPECT_EQ(onCaller.load(), 0);
    }
}

}  // namespace
}  // namespace quimbo::platform
