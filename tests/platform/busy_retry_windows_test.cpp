// Scanners, indexers, backup and sync programs hold each new or changed file for a moment: every
// file call of ours waits for such a hold to pass, and one that lasts (a table that Tempario keeps
// open) still fails, a few seconds later, with the message the user needs.
#include "platform/busy_retry.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/error.hpp"
#include "platform/atomic_file.hpp"
#include "platform/fault_hooks.hpp"
#include "platform/file_moves.hpp"
#include "platform/locked_file.hpp"
#include "platform/own_entries.hpp"
#include "support/error_of.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

namespace fs = std::filesystem;

// Another program's hold, met by calls of one kind: for the first `attempts` of them, or for
// ever when that is negative. Counts the calls of that kind.
class Hold {
  public:
    Hold(FileCall kind, DWORD error, int attempts) {
        faultHooks().busy = [=, this](FileCall call, const fs::path&) -> DWORD {
            if (call != kind) {
                return 0;
            }
            ++calls_;
            return attempts < 0 || calls_ <= attempts ? error : 0;
        };
    }
    ~Hold() { faultHooks().busy = {}; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    int calls() const { return calls_; }

  private:
    int calls_ = 0;
};

struct Call {
    const char* what;
    FileCall kind;
    std::function<void(const fs::path& dir)> run;
};

void moveIntoPlace(const fs::path& from, const fs::path& to) {
    if (!renameReplacing(from, to)) {
        throw Error("no se ha movido");
    }
}

// A working table and a copy of ours beside it, as a replacement finds them.
void prepare(const fs::path& dir) {
    test::writeFile(dir / "ASIGT.DBF", "tabla");
    test::writeFile(dir / "NUEVA.DBF", "nueva");
}

const Call kCalls[] = {
    {"opening a table exclusively", FileCall::Open,
     [](const fs::path& dir) { LockedFile(dir / "ASIGT.DBF", LockMode::Exclusive); }},
    {"reading a table", FileCall::Bytes,
     [](const fs::path& dir) { LockedFile(dir / "ASIGT.DBF", LockMode::Shared).readAll(); }},
    {"moving a new table into place", FileCall::Move,
     [](const fs::path& dir) { moveIntoPlace(dir / "NUEVA.DBF", dir / "ASIGT.DBF"); }},
    {"copying a table", FileCall::Open,
     [](const fs::path& dir) { copyFileDurably(dir / "ASIGT.DBF", dir / "COPIA.DBF"); }},
    {"writing a file whole", FileCall::Move,
     [](const fs::path& dir) { writeFileAtomically(dir / "ASIGT.DBF", "otra"); }},
    {"removing a file of ours", FileCall::Delete,
     [](const fs::path& dir) {
         if (!removeOwnTree(dir / "NUEVA.DBF")) {
             throw Error("no se ha borrado");
         }
     }},
};

TEST(BusyRetry, EveryFileCallWaitsForAPassingHold) {
    for (const DWORD error : {DWORD{ERROR_SHARING_VIOLATION}, DWORD{ERROR_LOCK_VIOLATION}}) {
        for (const Call& call : kCalls) {
            SCOPED_TRACE(std::string(call.what) + ", error " + std::to_string(error));
            test::TempDir dir;
            prepare(dir.path());
            const Hold hold(call.kind, error, 3);
            EXPECT_EQ(test::errorOf([&] { call.run(dir.path()); }), "(no error)");
            EXPECT_GT(hold.calls(), 3);
        }
    }
}

// A move onto a file that another program has open is refused as "access denied" too; it is
// waited for like the others. A file marked read-only refuses it for good: that is not waited for.
TEST(BusyRetry, AMoveRefusedForAMomentIsWaitedForButNotOneOntoAReadOnlyFile) {
    test::TempDir dir;
    prepare(dir.path());
    {
        const Hold hold(FileCall::Move, ERROR_ACCESS_DENIED, 3);
        EXPECT_EQ(test::errorOf([&] { moveIntoPlace(dir / "NUEVA.DBF", dir / "ASIGT.DBF"); }),
                  "(no error)");
        EXPECT_GT(hold.calls(), 3);
    }
    test::writeFile(dir / "NUEVA.DBF", "nueva");
    SetFileAttributesW((dir / "ASIGT.DBF").c_str(), FILE_ATTRIBUTE_READONLY);
    const Hold hold(FileCall::Move, ERROR_ACCESS_DENIED, -1);
    EXPECT_NE(test::errorOf([&] { moveIntoPlace(dir / "NUEVA.DBF", dir / "ASIGT.DBF"); }),
              "(no error)");
    EXPECT_EQ(hold.calls(), 0);  // refused before the system is asked
    SetFileAttributesW((dir / "ASIGT.DBF").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A hold that does not pass ends in the user's words: a table in use, or bytes of it locked by
// Tempario (then closing Tempario's table or waiting is what helps, not freeing the disk).
TEST(BusyRetry, AHoldThatLastsFailsWithTheUsersMessage) {
    struct Case {
        const char* what;
        FileCall kind;
        DWORD error;
        std::function<void(const fs::path&)> run;
        std::string message;
    };
    const Case cases[] = {
        {"a table held exclusively", FileCall::Open, ERROR_SHARING_VIOLATION,
         [](const fs::path& dir) { LockedFile(dir / "ASIGT.DBF", LockMode::Exclusive); },
         "ASIGT.DBF está en uso por otro programa. Ciérrelo y vuelva a intentarlo."},
        {"bytes of a table locked while it is read", FileCall::Bytes, ERROR_LOCK_VIOLATION,
         [](const fs::path& dir) { LockedFile(dir / "ASIGT.DBF", LockMode::Shared).readAll(); },
         "ASIGT.DBF tiene una parte bloqueada por otro programa, seguramente Tempario. Cierre esa "
         "tabla en Tempario (o espere a que termine con ella) y vuelva a intentarlo."},
        {"bytes of a table locked while it is copied", FileCall::Open, ERROR_LOCK_VIOLATION,
         [](const fs::path& dir) { copyFileDurably(dir / "ASIGT.DBF", dir / "COPIA.DBF"); },
         "ASIGT.DBF tiene una parte bloqueada por otro programa, seguramente Tempario. Cierre esa "
         "tabla en Tempario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        prepare(dir.path());
        const Hold hold(c.kind, c.error, -1);
        const std::string error = test::errorOf([&] { c.run(dir.path()); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find("disco lleno"), std::string::npos) << error;
        EXPECT_GT(hold.calls(), 3);
    }
}

// Any other refusal is no passing hold: it is not waited for. Nor is an access denied on opening
// a file that is not being deleted: that is a lasting lack of permission.
TEST(BusyRetry, AnyOtherRefusalIsNotWaitedFor) {
    struct Case {
        const char* what;
        FileCall kind;
        DWORD error;
    };
    const Case cases[] = {
        {"a folder that is not there", FileCall::Move, ERROR_PATH_NOT_FOUND},
        {"no permission", FileCall::Open, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        prepare(dir.path());
        const Hold hold(c.kind, c.error, -1);
        EXPECT_NE(test::errorOf([&] {
                      moveIntoPlace(dir / "NUEVA.DBF", dir / "ASIGT.DBF");
                      copyFileDurably(dir / "ASIGT.DBF", dir / "COPIA.DBF");
                  }),
                  "(no error)");
        EXPECT_EQ(hold.calls(), 1);
    }
}

}  // namespace
}  // namespace quimbo::platform
