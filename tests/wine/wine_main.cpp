// Entry point of the Wine test programs: --lorvane=PATH names the launcher.
#include "tests/wine/harness.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--lorvane=", 10) == 0) harness::SetLauncherExe(argv[i] + 10);
    // Start Wine's desktop from here, so it never joins the job of a program under test.
    GetDesktopWindow();
    return RUN_ALL_TESTS();
}
