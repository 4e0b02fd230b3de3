// The test program builds the one application object of the process and runs every test in it,
// on the offscreen platform unless the environment names another.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

extern "C" {

// Full allocation stacks, so that a suppression can name the library that leaked.
const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

const char* __lsan_default_options() { return "print_suppressions=0:suppressions=" KALEON_LSAN_SUPPRESSIONS; }

} // extern "C"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);

    // The application object keeps a reference to its argument count.
    static int applicationArgc = 1;
    static char* applicationArgv[] = {argv[0], nullptr};
    QApplication application(applicationArgc, applicationArgv);
    // The Fusion style draws the same on every machine, whatever the desktop's default.
    QApplication::setStyle(QStringLiteral("Fusion"));
    return RUN_ALL_TESTS();
}
