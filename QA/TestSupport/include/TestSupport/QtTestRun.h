#pragma once

// The run of a Qt test program: every test inside one application object of the process.

#include <gtest/gtest.h>

#include <QApplication>

#include <type_traits>

namespace TestSupport {

struct QtTestOptions
{
    // glog to stderr, started here and stopped after the run; off where the application
    // object starts glog itself.
    bool startLogging = true;
};

// Before the application object: the offscreen platform unless QT_QPA_PLATFORM names another,
// Qt's test locations for settings and data, glog, and GoogleTest's options from the command line.
void InitQtTests(int* argc, char** argv, const QtTestOptions& options = {});

// The command line of the application object: the program's name alone. It outlives the object,
// which keeps a reference to its argument count.
int& ApplicationArgc();
char** ApplicationArgv();

// After the application object is gone: stops what InitQtTests started; returns result.
int FinishQtTests(int result);

// The whole run inside one application object of type A. A widget application draws with
// the Fusion style, which looks the same on every machine.
template <class A>
int RunQtTests(int argc, char** argv, const QtTestOptions& options = {})
{
    InitQtTests(&argc, argv, options);
    int result = 0;
    {
        A application(ApplicationArgc(), ApplicationArgv());
        if constexpr (std::is_base_of_v<QApplication, A>)
            QApplication::setStyle(QStringLiteral("Fusion"));
        result = RUN_ALL_TESTS();
    }
    return FinishQtTests(result);
}

} // namespace TestSupport
