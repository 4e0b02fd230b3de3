/*
 * Implements the crash-on-request test. Three options give a delay, a crash kind and a thread; run
 * checks the kind and thread against fixed lists and arms a single-shot Qt timer. The timer's
 * callback invokes the stored crash function on the chosen thread. That function is doCrash by
 * default, or an injected one, so tests can watch the reason arrive without crashing. A disallowed
 * value is logged and leaves nothing armed.
 */
#include "Testing/CrashTest.h"

#include <QCommandLineParser>
#include <QTimer>

#include <glog/logging.h>

#include <stdexcept>
#include <thread>

namespace App {

namespace {

const QString kCrashAfter = QStringLiteral("test-crash-after");
const QString kSegfault = QStringLiteral("segfault");
const QString kException = QStringLiteral("exception");
const QString kMain = QStringLiteral("main");
const QString kBackground = QStringLiteral("background");

// These lists serve twice: joined into the option descriptions for help, and as the allowed values
// that getAllowedValue checks.
const QStringList kReasons = {kSegfault, kException};
const QStringList kThreads = {kMain, kBackground};

const QCommandLineOption kAfterOption(kCrashAfter, QStringLiteral("Set crash after timeout in ms"),
                                      QStringLiteral("crashTimeout"), QStringLiteral("1000"));
const QCommandLineOption kReasonOption(QStringLiteral("test-crash-reason"),
                                       QStringLiteral("Select a crash reason for %1, available: %2")
                                           .arg(kCrashAfter, kReasons.join(QStringLiteral(", "))),
                                       QStringLiteral("crashReason"), kSegfault);
const QCommandLineOption kThreadOption(QStringLiteral("test-crash-thread"),
                                       QStringLiteral("Select a crash thread for %1, available: %2")
                                           .arg(kCrashAfter, kThreads.join(QStringLiteral(", "))),
                                       QStringLiteral("crashThread"), kBackground);

// The null store is the crash; the sanitizer must not stop the program before it happens.
__attribute__((no_sanitize("null"))) void StoreThroughNull()
{
    // Volatile, so that the compiler neither drops the store nor turns it into a trap.
    volatile int* volatile target = nullptr;
    *target = 1;
}

} // namespace

// Delegates with doCrash, a static member, wrapped into a CrashFunction.
CrashTest::CrashTest() : CrashTest(&CrashTest::doCrash) {}

CrashTest::CrashTest(CrashFunction crash) : m_crash(std::move(crash)) {}

CrashTest::~CrashTest() = default;

void CrashTest::initialize(const QCommandLineParser&) {}

void CrashTest::run(const QCommandLineParser& parser)
{
    // The option's default never arms anything.
    if (!parser.isSet(kAfterOption))
        return;
    // A non-numeric value gives toInt's failure value 0. For example, "abc" fires the crash on the
    // next pass of the event loop.
    const int delay = parser.value(kAfterOption).toInt(nullptr, 10);
    const QString reason = getAllowedValue(parser, kReasonOption, kReasons);
    if (reason.isEmpty())
        return;
    const QString thread = getAllowedValue(parser, kThreadOption, kThreads);
    if (thread.isEmpty())
        return;
    // Everything the callback needs is copied: the crash may come after this test is gone.
    QTimer::singleShot(delay, [crash = m_crash, reason, thread] {
        // Compared with a value that is already validated, so anything other than main means
        // background.
        if (thread == kMain) {
            crash(reason);
        } else {
            // join makes the GUI thread wait. An exception thrown inside the worker leaves its
            // thread function uncaught, so std::terminate ends the process.
            std::thread worker([crash, reason] { crash(reason); });
            worker.join();
        }
    });
}

QList<QCommandLineOption> CrashTest::getCLO() const { return {kAfterOption, kReasonOption, kThreadOption}; }

QString CrashTest::getAllowedValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                                   const QStringList& allowed)
{
    const QString value = parser.value(option);
    // The comparison is case-sensitive, so "Segfault" is rejected.
    if (allowed.contains(value, Qt::CaseSensitive))
        return value;
    // names().value(0) is the option's first name, or an empty text when it has none.
    LOG(ERROR) << QStringLiteral("%1 isn't supported value for %2").arg(value, option.names().value(0)).toStdString();
    return {};
}

void CrashTest::doCrash(const QString& reason)
{
    // Any other reason does nothing. run only passes values from kReasons, but a direct caller can
    // pass anything.
    if (reason == kSegfault)
        StoreThroughNull();
    else if (reason == kException)
        throw std::runtime_error(QStringLiteral("Exception from %1").arg(kCrashAfter).toStdString());
}

} // namespace App
