#pragma once

#include "ApplicationExport.h"

#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

namespace App {

// A diagnostic test: a small object that declares its command-line options, reads them once
// when it is registered with App::Testing and acts on them once when the application has
// started. Concrete tests derive from it as a virtual base.
class APPLICATION_EXPORT ITest
{
public:
    virtual ~ITest();
    // Called once, when the test is registered; the parser knows every registered test's options.
    virtual void initialize(const QCommandLineParser& parser) = 0;
    // Called once, when the lifetime manager starts.
    virtual void run(const QCommandLineParser& parser) = 0;
    // The test's options, in a fixed order.
    virtual QList<QCommandLineOption> getCLO() const = 0;
};

} // namespace App
