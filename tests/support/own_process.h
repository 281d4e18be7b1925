// expectInOwnProcess: runs a check in a child process of its own (a death test of the thread-safe
// style, which starts the test program again for this one test), so that a crash in it, a stack
// overflow say, fails this test instead of ending the whole test program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace palvik::test {

// The check gives what went wrong, or nothing; the child's standard error shows it.
inline void expectInOwnProcess(const std::function<std::string()> &check) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string failure = check();
            std::fputs(failure.empty() ? "check passed\n" : ("check failed: " + failure + "\n").c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "check passed");
}

} // namespace palvik::test
