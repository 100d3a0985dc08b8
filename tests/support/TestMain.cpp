// The entry point of the test programs that need nothing set up before their tests.
#include "TestRun.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return testsupport::RunTests();
}
