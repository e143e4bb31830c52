#pragma once

// Taking an exchange directory for one run: the run lock, the repair of what an interrupted run
// left, and the staging folder where the run builds its tables.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "exchange/exchange_folder.hpp"
#include "platform/run_lock.hpp"

namespace quimbo::exchange {

// One run's hold on an exchange directory: only one run at a time uses it, and before it does
// anything else a run puts right what an interrupted one left.
class ExchangeSession {
  public:
    // Throws quimbo::Error when the exchange directory does not exist or another run is using
    // it; nothing has been changed then.
    explicit ExchangeSession(const std::filesystem::path& qtemp);
    const ExchangeFolder& folder() const { return folder_; }
    // Set when an old step back that an earlier run set aside still cannot be removed: a
    // warning naming the folder to look at, for the run to show. It stops nothing.
    const std::optional<std::string>& tidyUpWarning() const { return tidyUpWarning_; }

  private:
    ExchangeFolder folder_;
    std::optional<std::string> tidyUpWarning_;
    std::unique_ptr<platform::RunLock> lock_;
};

// At the start of either program: puts right what an interrupted run left in the exchange
// directory, unless another run is using it now (then that run is alive and nothing is done).
// Does nothing where the program's folder does not exist. Throws quimbo::Error when what was
// left cannot be put right; returns the warning of ExchangeSession::tidyUpWarning.
std::optional<std::string> putRightAtStart(const std::filesystem::path& qtemp);

// The staging folder of one run: emptied when it is taken, removed when the run ends, however
// it ends, unless a replacement that could not be undone still needs it.
class StagingFolder {
  public:
    explicit StagingFolder(const ExchangeFolder& folder);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path journal_;
};

}  // namespace quimbo::exchange
