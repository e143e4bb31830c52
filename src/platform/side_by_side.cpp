#include "platform/side_by_side.hpp"

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace quimbo::platform {

void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) {
        return;
    }
    std::vector<std::jthread> running;
    running.reserve(count - 1);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        try {
            running.emplace_back(work, i);
        } catch (const std::system_error&) {
            work(i);  // no thread to be had: this one does it
        }
    }
    work(count - 1);  // the calling thread would only wait: it takes the last piece itself
}

void runEachSideBySide(const std::vector<std::function<void()>>& pieces) {
    std::vector<std::exception_ptr> failures(pieces.size());
    runSideBySide(pieces.size(), [&](std::size_t i) {
        try {
            pieces[i]();
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace quimbo::platform
