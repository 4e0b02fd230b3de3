// CTest's command for a GoogleTest program (kaleon_discover_tests):
//   KaleonTestLauncher <report> <bound> <program> [arguments...]
// runs the program once, with GoogleTest's JSON report of this run written to a file of its own
// and kept as <report>, and each test bounded to <bound> seconds (TestWatch.cpp). The verdict
// comes from what the program cannot fake by printing: its exit status and the report. Status 0
// passes only with a report that lists no failed test; any other status fails, and the launcher
// names the failed tests from the report, or, where the program died (a crash, a sanitizer's
// report, an exit of its own, a test past its bound), the test it was in. A program that passes
// with no test run to its end (each one skipped, or none started as the global set-up skipped)
// ends the launcher with KALEON_TEST_SKIPPED, the entry's SKIP_RETURN_CODE, and the reasons the
// skips gave (kept by the test watch, as the report has none).
// The program gets none of the shell's GoogleTest variables (GoogleTestVariables.h): only the
// arguments kaleon_discover_tests registered (the filter that leaves out the tests run alone,
// ARGS) choose its tests. Run by hand, outside the launcher, it takes both as usual.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "GoogleTestVariables.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSkipped = KALEON_TEST_SKIPPED;

struct Report
{
    int ran = 0; // the tests it lists are the program's all, those the filter left out too
    int skipped = 0; // those that never started too
    QStringList failed; // full names, as --gtest_filter takes them
};

// A global set-up that skipped leaves its tests listed as run and completed, with the epoch for
// their start (in local time: 1969 or 1970).
bool NeverStarted(const QJsonValue& test)
{
    return test[QLatin1String("timestamp")].toString().left(4).toInt() < 1971;
}

std::optional<Report> ReadReport(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    Report report;
    for (const QJsonValue& suite : document[QLatin1String("testsuites")].toArray()) {
        for (const QJsonValue& test : suite[QLatin1String("testsuite")].toArray()) {
            if (test[QLatin1String("status")].toString() != QLatin1String("RUN"))
                continue;
            ++report.ran;
            if (test[QLatin1String("result")].toString() == QLatin1String("SKIPPED") || NeverStarted(test))
                ++report.skipped;
            if (!test[QLatin1String("failures")].toArray().isEmpty())
                report.failed << test[QLatin1String("classname")].toString() + '.'
                        + test[QLatin1String("name")].toString();
        }
    }
    return report;
}

// The exit code a sanitizer's options give it ("exitcode=N"), so that its status reads as its own.
std::optional<int> SanitizerExitCode(const char* variable)
{
    const char* options = std::getenv(variable);
    std::optional<int> code;
    for (const QString& option : QString::fromLocal8Bit(options ? options : "").split(':')) {
        if (option.startsWith(QLatin1String("exitcode=")))
            code = option.mid(9).toInt();
    }
    return code;
}

std::string Describe(int status)
{
    if (WIFSIGNALED(status))
        return "by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ')';
    const int code = WEXITSTATUS(status);
    std::string text = "with status " + std::to_string(code);
    if (code == SanitizerExitCode("ASAN_OPTIONS"))
        text += ", AddressSanitizer's or LeakSanitizer's (its report is above)";
    else if (code == SanitizerExitCode("UBSAN_OPTIONS"))
        text += ", UndefinedBehaviorSanitizer's (its report is above)";
    return text;
}

std::string ReadAndRemove(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    std::string text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll().toStdString();
    file.remove();
    return text;
}

// The lines of a file, each once in the order they first came, as one line: the rows of a table
// mostly skip for the same reason.
std::string Distinct(const std::string& lines)
{
    QStringList distinct;
    for (const QString& line : QString::fromStdString(lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!distinct.contains(line))
            distinct << line;
    }
    return distinct.join(QLatin1String("; ")).toStdString();
}

int Run(const std::string& kept, const std::string& bound, char** command)
{
    std::error_code ignored; // a folder that cannot be made shows as the missing report
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path(), ignored);
    // Files of this run alone: a report left by an earlier or a parallel run is never read.
    const std::string suffix = '.' + std::to_string(::getpid());
    const std::string fresh = kept + suffix;
    const std::string current = kept + ".current" + suffix;
    const std::string skips = kept + ".skips" + suffix;
    std::filesystem::remove(fresh, ignored);
    std::filesystem::remove(current, ignored);
    std::filesystem::remove(skips, ignored);
    std::filesystem::remove(kept, ignored);
    ::setenv("KALEON_TEST_CURRENT", current.c_str(), 1);
    ::setenv("KALEON_TEST_SKIPS", skips.c_str(), 1);
    ::setenv("KALEON_TEST_BOUND", bound.c_str(), 1);
    TestSupport::UnsetGoogleTestVariables();

    std::vector<char*> arguments;
    for (char** argument = command; *argument; ++argument)
        arguments.push_back(*argument);
    std::string output = "--gtest_output=json:" + fresh;
    arguments.push_back(output.data());
    arguments.push_back(nullptr);

    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // CTest's timeout ends the launcher, and so the program
        ::execv(arguments[0], arguments.data());
        std::perror(arguments[0]);
        std::_Exit(127);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (child < 0) {
        std::perror("fork");
        return 1;
    }

    const std::string runningTest = ReadAndRemove(current);
    const std::string skipReasons = Distinct(ReadAndRemove(skips));
    const std::optional<Report> report = ReadReport(fresh);
    if (report)
        std::filesystem::rename(fresh, kept, ignored);
    else
        std::filesystem::remove(fresh, ignored);

    const std::string program = std::filesystem::path(command[0]).filename();
    const bool ended = WIFEXITED(status);
    // A filter that matches nothing (a test named after RUN_ALONE that was renamed) loses tests.
    if (ended && WEXITSTATUS(status) == 0 && report && report->ran == 0) {
        std::cout << "\nKaleonTestLauncher: " << program << " ran no test\n";
        return 1;
    }
    if (ended && WEXITSTATUS(status) == 0 && report && report->failed.isEmpty() && report->skipped == report->ran) {
        std::cout << "\nKaleonTestLauncher: " << program << ": no test ran to its end (" << report->skipped
                  << " skipped)" << (skipReasons.empty() ? "" : ": ") << skipReasons << '\n';
        return kSkipped;
    }
    if (ended && WEXITSTATUS(status) == 0 && report && report->failed.isEmpty()) {
        std::cout << "KaleonTestLauncher: " << program << ": " << report->ran << " tests ran (" << report->skipped
                  << " skipped), none failed\n";
        return 0;
    }
    if (ended && WEXITSTATUS(status) == 1 && report && !report->failed.isEmpty()) {
        std::cout << "\nKaleonTestLauncher: " << program << ": " << report->failed.size() << " of " << report->ran
                  << " tests failed: " << report->failed.join(QLatin1Char(' ')).toStdString() << '\n';
        return 1;
    }
    std::cout << "\nKaleonTestLauncher: " << program << " ended " << Describe(status);
    if (!runningTest.empty())
        std::cout << " during " << runningTest;
    else if (report)
        std::cout << " after its last test";
    else if (ended && WEXITSTATUS(status) == 0)
        std::cout << " without its report";
    else
        std::cout << " outside any test, without its report";
    std::cout << '\n';
    if (report && !report->failed.isEmpty())
        std::cout << "Failed tests: " << report->failed.join(QLatin1Char(' ')).toStdString() << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: KaleonTestLauncher <report.json> <seconds per test> <program> [arguments...]\n";
        return 2;
    }
    return Run(argv[1], argv[2], argv + 3);
}
