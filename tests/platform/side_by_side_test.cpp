#include "platform/side_by_side.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quimbo::platform {
namespace {

// Every piece runs once, and all have run when the call returns; only the last of them on the
// caller's thread while threads can be had.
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
        EXPECT_EQ(onCaller.load(), count == 0 ? 0 : 1);
    }
}

// Every piece runs, even beside one that throws; the error that comes back is that of the first
// piece in order that threw, even when a later one threw first.
TEST(SideBySide, EachPieceRunsAndTheFirstFailureInOrderIsThrown) {
    struct Case {
        std::vector<bool> throws;
        std::string thrown;  // empty: nothing is thrown
    };
    const std::vector<Case> cases = {
        {{false, false, false}, ""},
        {{false, true, false}, "1"},
        {{true, false, true}, "0"},
        {{false, true, true}, "1"},
    };
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> runs(c.throws.size());
        std::atomic<int> laterFailures{0};
        std::vector<std::function<void()>> pieces;
        for (std::size_t i = 0; i < c.throws.size(); ++i) {
            pieces.emplace_back([&, i] {
                ++runs[i];
                if (!c.throws[i]) {
                    return;
                }
                if (std::to_string(i) == c.thrown) {
                    // The first to fail in order waits until every later failure has happened.
                    long later = 0;
                    for (std::size_t j = i + 1; j < c.throws.size(); ++j) {
                        later += c.throws[j] ? 1 : 0;
                    }
                    while (laterFailures.load() < later) {
                        std::this_thread::yield();
                    }
                } else {
                    ++laterFailures;
                }
                throw std::runtime_error(std::to_string(i));
            });
        }
        std::string thrown;
        try {
            runEachSideBySide(pieces);
        } catch (const std::runtime_error& error) {
            thrown = error.what();
        }
        EXPECT_EQ(thrown, c.thrown);
        for (std::size_t i = 0; i < c.throws.size(); ++i) {
            EXPECT_EQ(runs[i].load(), 1) << i;
        }
    }
}

}  // namespace
}  // namespace quimbo::platform
