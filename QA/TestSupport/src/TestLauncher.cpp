// CTest's command for the tests of a GoogleTest program. Starting a sanitised program costs more
// than most of its tests, so the program runs once for all of them (CTest's fixture
// "<program>.Run") and every test's own CTest entry reports that test's result from the run's
// output: its lines, and passed, failed or skipped.
//   KaleonTestLauncher --run <program> [arguments...]       run the tests once, keep the output
//   KaleonTestLauncher <program> --gtest_filter=<test> ...  the kept result of that one test
//   KaleonTestLauncher <program> [arguments...]             anything else: the program itself
// A test that the kept run left out (one that needs a process of its own), or whose program has
// no run newer than its build, runs in the program itself.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kRun = "[ RUN      ] ";
struct End
{
    std::string_view marker;
    bool passed;
};
constexpr End kEnds[] = {{"[       OK ] ", true}, {"[  SKIPPED ] ", true}, {"[  FAILED  ] ", false}};
constexpr std::string_view kFilter = "--gtest_filter=";

// GoogleTest's summary, "[==========] N tests from M test suites ran.", printed once every test
// of the program has come to its end, failed or not.
bool AllTestsRan(const std::string& output)
{
    const std::string::size_type summary = output.rfind("[==========] ");
    return summary != std::string::npos && output.find(" ran.", summary) < output.find('\n', summary);
}

std::string LogOf(const std::string& program)
{
    const std::string::size_type slash = program.rfind('/');
    return std::string(KALEON_TEST_RESULTS_FOLDER) + '/'
        + program.substr(slash == std::string::npos ? 0 : slash + 1) + ".log";
}

// Whether the kept run of the program is at least as new as the program's build.
bool RunIsCurrent(const std::string& log, const std::string& program)
{
    std::error_code error;
    const auto ran = std::filesystem::last_write_time(log, error);
    if (error)
        return false;
    const auto built = std::filesystem::last_write_time(program, error);
    return !error && !(ran < built);
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

[[noreturn]] void ExecProgram(char** argv)
{
    ::execv(argv[0], argv);
    std::perror(argv[0]);
    std::_Exit(127);
}

// The whole program, its output both shown and kept. It succeeds when the program ended well or
// only some tests failed (their own entries say which); a program that dies, or fails after its
// last test (a leak found at exit), fails here, and CTest then runs none of its tests.
int RunAll(char** argv)
{
    const std::string program = argv[0];
    std::error_code ignored; // a folder that cannot be made shows as the log failing to open
    std::filesystem::create_directories(KALEON_TEST_RESULTS_FOLDER, ignored);
    const std::string log = LogOf(program);
    const std::string partial = log + ".part";
    ::unlink(log.c_str());
    const int kept = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int output[2];
    if (kept < 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        std::perror(partial.c_str());
        return 1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // CTest's timeout ends the launcher, and so the program
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ExecProgram(argv);
    }
    ::close(output[1]);
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(output[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        WriteAll(STDOUT_FILENO, buffer, static_cast<std::size_t>(got));
        WriteAll(kept, buffer, static_cast<std::size_t>(got));
        text.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(kept);
    ::rename(partial.c_str(), log.c_str());

    const bool allRan = AllTestsRan(text);
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || (WEXITSTATUS(status) == 1 && allRan)))
        return 0;
    std::cout << "\nKaleonTestLauncher: " << program << " ended "
              << (WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                      : "with status " + std::to_string(WEXITSTATUS(status)))
              << (allRan ? " after its last test" : " before its last test") << '\n';
    return 1;
}

// The one test a CTest entry names: "--gtest_filter=<suite>.<name>" and nothing else but
// GoogleTest's own switches; none where the filter could match more than one test.
std::optional<std::string> SingleTest(int argc, char** argv)
{
    std::optional<std::string> test;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, kFilter.size()) == kFilter && !test) {
            test = std::string(argument.substr(kFilter.size()));
            if (test->empty() || test->find_first_of("*?:-") != std::string::npos)
                return std::nullopt;
        } else if (argument != "--gtest_also_run_disabled_tests") {
            return std::nullopt;
        }
    }
    return test;
}

int Report(const std::string& log, const std::string& test, char** argv)
{
    std::ifstream file(log, std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    const std::string text = read.str();

    const std::string started = std::string(kRun) + test + '\n';
    const std::string::size_type begin = text.find(started);
    if (begin == std::string::npos)
        ExecProgram(argv);
    for (const End& end : kEnds) {
        const std::string::size_type at = text.find(std::string(end.marker) + test + " (", begin);
        if (at == std::string::npos)
            continue;
        const std::string::size_type lineEnd = text.find('\n', at);
        std::cout << text.substr(begin, lineEnd == std::string::npos ? std::string::npos : lineEnd + 1 - begin);
        return end.passed ? 0 : 1;
    }
    std::cout << text.substr(begin) << "\nKaleonTestLauncher: the program ended during " << test << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--run") == 0)
        return RunAll(argv + 2);
    if (argc < 2) {
        std::cerr << "usage: KaleonTestLauncher [--run] <program> [arguments...]\n";
        return 2;
    }
    const std::string program = argv[1];
    const std::optional<std::string> test = SingleTest(argc - 1, argv + 1);
    const std::string log = LogOf(program);
    if (!test || !RunIsCurrent(log, program))
        ExecProgram(argv + 1);
    return Report(log, *test, argv + 1);
}
