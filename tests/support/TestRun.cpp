/*
 * Runs GoogleTest with its default result printer wrapped so that a skipped test is printed and
 * counted as a failed one. RunTests takes the default printer out of the listener list and puts a
 * TSkipsFail around it in its place. TSkipsFail passes every event on to the printer except two:
 * the end of a skipped test, and the end of an iteration in which tests were skipped. It collects
 * the skipped names as they end and lists them in its own summary. RunTests then turns any skip
 * into exit status 1.
 */
#include "TestRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

namespace {

// GoogleTest's own printer for everything but a skip, which it would mark as "[  SKIPPED ]" and
// so let the test pass for CTest; here a skip reads as the failure it is.
class TSkipsFail : public testing::TestEventListener {
public:
    // The wrapper owns the printer it is given and deletes it along with itself.
    explicit TSkipsFail(testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestProgramStart(const testing::UnitTest& unit) override {
        printer_->OnTestProgramStart(unit);
    }
    void OnTestIterationStart(const testing::UnitTest& unit, int iteration) override {
        printer_->OnTestIterationStart(unit, iteration);
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& unit) override {
        printer_->OnEnvironmentsSetUpStart(unit);
    }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& unit) override {
        printer_->OnEnvironmentsSetUpEnd(unit);
    }
    // GoogleTest's printer answers one of the suite events or their older names, by how it was
    // built; both go through.
    void OnTestSuiteStart(const testing::TestSuite& suite) override {
        printer_->OnTestSuiteStart(suite);
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    void OnTestCaseStart(const testing::TestCase& suite) override {
        printer_->OnTestCaseStart(suite);
    }
    void OnTestCaseEnd(const testing::TestCase& suite) override { printer_->OnTestCaseEnd(suite); }
#endif
    void OnTestStart(const testing::TestInfo& test) override { printer_->OnTestStart(test); }
    void OnTestPartResult(const testing::TestPartResult& result) override {
        printer_->OnTestPartResult(result);
    }
    // A skipped test never reaches the printer, so no "[  SKIPPED ]" line is printed. Its
    // "Suite.Test" name is kept for the summary and printed as failed at once. Passed and failed
    // tests go through unchanged.
    void OnTestEnd(const testing::TestInfo& test) override {
        if (!test.result()->Skipped()) {
            printer_->OnTestEnd(test);
            return;
        }
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        skipped_.push_back(name);
        std::printf("[  FAILED  ] %s (skipped, which fails here)\n", name.c_str());
        std::fflush(stdout);
    }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        printer_->OnTestSuiteEnd(suite);
    }
    void OnEnvironmentsTearDownStart(const testing::UnitTest& unit) override {
        printer_->OnEnvironmentsTearDownStart(unit);
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& unit) override {
        printer_->OnEnvironmentsTearDownEnd(unit);
    }
    // With no skips, the printer's own summary stands. With skips, that summary is replaced by one
    // line of GoogleTest's counts plus every skipped name, in the order the tests ended.
    void OnTestIterationEnd(const testing::UnitTest& unit, int iteration) override {
        if (skipped_.empty()) {
            printer_->OnTestIterationEnd(unit, iteration);
            return;
        }
        std::printf("[==========] %d tests ran: %d passed, %d failed, %zu skipped.\n",
                    unit.test_to_run_count(), unit.successful_test_count(),
                    unit.failed_test_count(), skipped_.size());
        for (const std::string& name : skipped_)
            std::printf("[  FAILED  ] %s (skipped)\n", name.c_str());
        std::fflush(stdout);
    }
    void OnTestProgramEnd(const testing::UnitTest& unit) override {
        printer_->OnTestProgramEnd(unit);
    }

private:
    std::unique_ptr<testing::TestEventListener> printer_;
    // Names of the skipped tests, in the order they ended.
    std::vector<std::string> skipped_;
};

} // namespace

int RunTests() {
    testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    testing::TestEventListeners& listeners = unit.listeners();
    // Release removes the default printer from the list and hands it to the caller; it returns
    // null when there is none, and then nothing is appended. The wrapper is appended last, after
    // any listeners already in the list.
    if (testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer()))
        listeners.Append(new TSkipsFail(printer)); // GoogleTest owns it from here on
    const int status = RUN_ALL_TESTS();
    // RUN_ALL_TESTS gives 0 when no test failed, even if some were skipped, so the skip count is
    // checked separately: any failure or skip gives 1.
    return status != 0 || unit.skipped_test_count() > 0 ? 1 : 0;
}

} // namespace testsupport
