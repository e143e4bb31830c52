#pragma once

// Taking an exchange directory for one run: the run lock, the repair of what an interrupted run
// left, and the staging folder where the run builds its tables.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "exchange/exchange_folder.hpp"
#include "platform/private_folder.hpp"
#include "platform/run_lock.hpp"

namespace quimbo::exchange {

// What a run does with the exchange directory it takes.
enum class SessionUse {
    Replace,  // it may replace the working tables: it first puts right what an interrupted run left
    Rehearse,  // it writes nothing there, and reads the tables that a run replacing them would find
};

// One run's hold on an exchange directory: only one run at a time uses it, and before it does
// anything else a run puts right what an interrupted one left. A rehearsal holds it without
// writing anything there: it takes the run lock only where the lock's file already is, leaves
// what an interrupted run left as it is, and reads instead a private copy of the working set that
// putting it right would leave.
class ExchangeSession {
  public:
    // Throws quimbo::Error when the exchange directory does not exist, cannot be written or
    // another run is using it; nothing has been changed then. A rehearsal fails alike, and for a
    // folder that it would not write, when a run that replaces the tables could not.
    explicit ExchangeSession(const std::filesystem::path& qtemp,
                             SessionUse use = SessionUse::Replace);
    ~ExchangeSession();
    ExchangeSession(const ExchangeSession&) = delete;
    ExchangeSession& operator=(const ExchangeSession&) = delete;
    const ExchangeFolder& folder() const { return folder_; }
    SessionUse use() const { return use_; }
    // Set when an old step back that an earlier run set aside still cannot be removed: a
    // warning naming the folder to look at, for the run to show. It stops nothing.
    const std::optional<std::string>& tidyUpWarning() const { return tidyUpWarning_; }
    // Where the run reads the working tables that it is to replace: the exchange directory; for a
    // rehearsal, the private copy.
    const std::filesystem::path& tablesFound() const { return tablesFound_; }

  private:
    ExchangeFolder folder_;
    SessionUse use_;
    std::optional<std::string> tidyUpWarning_;
    std::unique_ptr<platform::RunLock> lock_;
    std::unique_ptr<platform::PrivateFolder> copy_;
    std::filesystem::path tablesFound_;
};

// At the start of either program: puts right what an interrupted run left in the exchange
// directory, unless another run is using it now (then that run is alive and nothing is done).
// Does nothing where the program's folder does not exist. Throws quimbo::Error when what was
// left cannot be put right; returns the warning of ExchangeSession::tidyUpWarning.
std::optional<std::string> putRightAtStart(const std::filesystem::path& qtemp);

// The staging folder of one run: emptied when it is taken, removed when the run ends, however
// it ends, unless a replacement that could not be undone still needs it. A rehearsal's is a
// private folder outside the exchange directory, removed with it.
class StagingFolder {
  public:
    explicit StagingFolder(const ExchangeFolder& folder);
    explicit StagingFolder(const ExchangeSession& session);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    void take(const ExchangeFolder& folder);  // the exchange directory's staging folder
    std::unique_ptr<platform::PrivateFolder> apart_;
    std::filesystem::path path_;
    std::filesystem::path journal_;
};

}  // namespace quimbo::exchange
