// Windows' HTML Help shows only "navigation cancelled" for a help file on a network share: the
// program's own help window is used for it. (Wine keeps no download mark, the other case.)
#include <gtest/gtest.h>

#include "platform/system_help.hpp"
#include "support/temp_dir.hpp"

namespace quimbo::platform {
namespace {

TEST(SystemHelp, AHelpFileOnANetworkShareIsShownByTheProgramsOwnWindow) {
    test::TempDir local;
    test::writeFile(local / "SENECA.chm", "ITSF");
    EXPECT_FALSE(systemHelpRefuses(local / "SENECA.chm"));
    EXPECT_TRUE(systemHelpRefuses(L"\\\\servidor\\centro\\Tempario\\SENECA.chm"));
}

}  // namespace
}  // namespace quimbo::platform
