#pragma once

// The step back as both front ends offer it: the working tables as they were before the last
// replacement, described and put back under the exchange directory's run lock.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quimbo::app {

// What the step back holds and since when; nothing when there is nothing to restore.
// Throws quimbo::Error when the exchange directory's folder cannot be read.
std::optional<std::string> describeStepBack(const std::filesystem::path& qtemp);

// Puts the step back in place of the working tables, all at once; the tables it replaces become
// the new step back. Returns the description of the set put back; nothing, and nothing changed,
// when there is no step back. Throws quimbo::Error when another run is using the directory or a
// table cannot be moved (nothing changed then). `warn` receives what the start of the run could
// not tidy up, when something keeps failing.
std::optional<std::string> restoreStepBack(
    const std::filesystem::path& qtemp,
    const std::function<void(const std::string&)>& warn = [](const std::string&) {});

}  // namespace quimbo::app
