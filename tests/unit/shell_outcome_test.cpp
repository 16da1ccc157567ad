// ShellExecute's numbers in the toolkit's words.
#include "win32/shell_outcome.h"

#include <gtest/gtest.h>

namespace lorv {
namespace {

TEST(ShellOutcomeOf, EveryNumberShellExecuteReports) {
    using O = ShellOutcome;
    // ShellExecute returns a value above 32 on success, so 32 is still a failure and 33 the first
    // success. Codes 1 and 4 lie in the failing range with no outcome of their own. The -5 row
    // must count as opened, so a plain "code > 32" would fail it.
    const struct { long long code; ShellOutcome outcome; } rows[] = {
        {0, O::OutOfResources}, {2, O::FileNotFound},  {3, O::PathNotFound},      {5, O::AccessDenied},
        {8, O::OutOfMemory},    {11, O::NotAProgram},  {26, O::SharingViolation}, {27, O::AssociationIncomplete},
        {28, O::TimedOut},      {29, O::DdeFailed},    {30, O::Busy},             {31, O::NoProgram},
        {32, O::DllNotFound},   {1, O::OtherFailure},  {4, O::OtherFailure},      {33, O::Opened},
        {42, O::Opened},        {-5, O::Opened},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        const ShellResult r = win::ShellResultOf(row.code);
        EXPECT_EQ(r.outcome, row.outcome);
        EXPECT_EQ(r.code, row.code);
    }
}

}  // namespace
}  // namespace lorv
