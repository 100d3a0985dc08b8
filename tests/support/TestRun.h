// How every test program of the project runs its tests.
#pragma once

namespace testsupport {

// Runs the tests selected on the command line (after testing::InitGoogleTest) and gives the
// program's exit status. A skipped test counts as failed and is reported as such: the tests run
// where CI runs, and a test that skips there tests nothing.
int RunTests();

} // namespace testsupport
