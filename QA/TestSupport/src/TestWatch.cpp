// Linked into every test program that CTest runs (kaleon_discover_tests). While a test runs, its
// name stands in the file that KALEON_TEST_CURRENT names, so that a program that dies without a
// report still names the test it died in; and each test has a bound, KALEON_TEST_BOUND seconds
// (120 unless set, 0 for none), after which the program says which test did not end and aborts,
// long before CTest's timeout would end it unnamed. The message of each skip (a test's, or the
// global set-up's) is added as a line to the file that KALEON_TEST_SKIPS names: GoogleTest's
// report has none, and the launcher gives it as the reason of a program in which every test skipped.

#include "AbortAlarm_p.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr unsigned kDefaultBound = 120;

class TestWatch : public testing::EmptyTestEventListener
{
public:
    TestWatch()
    {
        if (const char* current = std::getenv("KALEON_TEST_CURRENT"))
            m_current = current;
        if (const char* skips = std::getenv("KALEON_TEST_SKIPS"))
            m_skips = skips;
        const char* bound = std::getenv("KALEON_TEST_BOUND");
        m_bound = bound && *bound ? static_cast<unsigned>(std::strtoul(bound, nullptr, 10)) : kDefaultBound;
    }

private:
    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + '.' + test.name();
        Record(name);
        Arm(name + " did not end within");
    }

    void OnTestPartResult(const testing::TestPartResult& part) override
    {
        if (!part.skipped() || m_skips.empty())
            return;
        std::string line = *part.message() ? part.message() : "no reason given";
        std::replace(line.begin(), line.end(), '\n', ' ');
        line.erase(line.find_last_not_of(' ') + 1);
        line += '\n';
        const int file = ::open(m_skips.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (file < 0)
            return;
        if (::write(file, line.data(), line.size()) < 0) {
            // A reason that could not be kept leaves the skip counted, only without it.
        }
        ::close(file);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        if (m_bound > 0)
            TestSupport::AbortAlarm::Disarm();
        Record({});
    }

    // Static destructors and sanitizers' checks at exit may hang too.
    void OnTestProgramEnd(const testing::UnitTest&) override { Arm("The program did not end within"); }

    void Record(const std::string& name) const
    {
        if (m_current.empty())
            return;
        const int file = ::open(m_current.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file < 0)
            return;
        if (::write(file, name.data(), name.size()) < 0) {
            // A name that could not be kept only leaves a crash unnamed.
        }
        ::close(file);
    }

    void Arm(const std::string& what) const
    {
        if (m_bound > 0)
            TestSupport::AbortAlarm::Arm('\n' + what + ' ' + std::to_string(m_bound) + " s (KALEON_TEST_BOUND)\n",
                                         m_bound);
    }

    std::string m_current;
    std::string m_skips;
    unsigned m_bound = kDefaultBound;
};

[[maybe_unused]] const bool s_watching = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TestWatch);
    return true;
}();

} // namespace
