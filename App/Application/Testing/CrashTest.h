#pragma once

#include "Testing/ITest.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace App {

// Makes the application fail on request, so that testers can exercise crash reporting:
// "--test-crash-after=<ms>" arms a crash that many milliseconds after the start, of the kind
// "--test-crash-reason" names ("segfault", the default, or "exception") on the thread
// "--test-crash-thread" names ("background", the default, or "main"). Uploads nothing itself.
class APPLICATION_EXPORT CrashTest : public virtual ITest
{
public:
    // What the armed timer calls with the reason, on the chosen thread.
    using CrashFunction = std::function<void(const QString& reason)>;

    // Crashes for real, through doCrash.
    CrashTest();
    // Calls crash in place of doCrash (tests).
    explicit CrashTest(CrashFunction crash);
    ~CrashTest() override;

    void initialize(const QCommandLineParser& parser) override;
    // Arms a single-shot timer when "test-crash-after" is given and the reason and thread are
    // allowed; returns at once. With "background" the GUI thread waits for the crashing thread.
    void run(const QCommandLineParser& parser) override;
    QList<QCommandLineOption> getCLO() const override;

    // The option's value (its default when not given) when allowed contains it exactly, else an
    // empty text after an error line "<value> isn't supported value for <option>".
    static QString getAllowedValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                                   const QStringList& allowed);
    // "segfault": an access violation on the calling thread; "exception": throws
    // std::runtime_error "Exception from test-crash-after"; anything else: nothing.
    static void doCrash(const QString& reason);

private:
    CrashFunction m_crash;
};

} // namespace App
