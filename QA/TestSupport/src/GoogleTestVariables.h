#pragma once

// GoogleTest takes the default of each of its flags from the environment (GTEST_FILTER,
// GTEST_REPEAT, GTEST_ALSO_RUN_DISABLED_TESTS, GTEST_BREAK_ON_FAILURE, ...), shards a run by
// GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX, and takes Bazel's TESTBRIDGE_TEST_ONLY as its filter:
// whatever a shell left set would narrow or change every program that CTest starts.
// UnsetGoogleTestVariables unsets them all in this process, so that a program it starts runs as
// its command line says; it tells whether there was any. None is kept: the few that only change
// the look (GTEST_COLOR, GTEST_PRINT_TIME) are not worth a list of exceptions to keep in step with
// GoogleTest.

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace TestSupport {

inline bool UnsetGoogleTestVariables()
{
    std::vector<std::string> names; // environ changes under unsetenv
    for (char** variable = ::environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name.rfind("GTEST_", 0) == 0 || name.rfind("TESTBRIDGE_", 0) == 0)
            names.push_back(name);
    }
    for (const std::string& name : names)
        ::unsetenv(name.c_str());
    return !names.empty();
}

} // namespace TestSupport
