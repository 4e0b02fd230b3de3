/*
 * Implements the URL test. For each selected locale it switches the look-and-feel and
 * customization managers and resolves every known link key through the links manager. It writes
 * one semicolon-separated row per link to a dump file and can schedule every address to be opened
 * at growing delays. It can also install a handler that writes http and https links to a file in
 * place of opening them. Openings go through a replaceable OpeningScheduler, so tests can capture
 * them without timers.
 */
#include "Testing/UrlTest.h"

#include "GlobalConstants.h"
#include "ILookAndFeelManager.h"
#include "NotNull.h"
#include "Testing/DummytTestLocales.h"
#include "Testing/LogURLHandler.h"

#include "App/ICustomizationManager.h"
#include "App/ILinksManager.h"
#include "ioPath.h"
#include "Util/AlertBox.h"

#include <QCommandLineParser>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <glog/logging.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace App {

namespace {

const QCommandLineOption kDumpOption(QStringLiteral("test-dump-urls"), QStringLiteral("Write URLs to dump file"));
const QCommandLineOption kOpenOption(QStringLiteral("test-open-urls"), QStringLiteral("Open URLs in browser"));
const QCommandLineOption kLogOption(QStringLiteral("test-log-urls"), QStringLiteral("Log opened URLs to file"),
                                    QStringLiteral("path"));
const QCommandLineOption kDelayOption(QStringLiteral("test-open-urls-delay"), QStringLiteral("Set open url delay in ms"),
                                      QStringLiteral("delay"), QStringLiteral("1000"));

// Key name and address of one link.
using Link = std::pair<std::string, std::string>;

// When the next opening fires, in ms from its scheduling: process-wide and never reset, so
// that the openings of later runs queue behind the earlier ones.
int s_openingTime = 10000;

// Saturates instead of overflowing for a large or negative delay.
void AdvanceOpeningTime(int delay)
{
    // Widened before adding, so the sum cannot overflow ahead of the clamp. For example, INT_MAX-5
    // plus 1000 gives INT_MAX, and 100 plus -500 gives 0.
    const long long next = static_cast<long long>(s_openingTime) + delay;
    s_openingTime = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
}

} // namespace

class UrlTest::Impl
{
public:
    Impl(const NotNull<std::shared_ptr<ICustomizationManager>>& customization,
         const NotNull<std::shared_ptr<ILookAndFeelManager>>& lookAndFeel,
         const NotNull<std::shared_ptr<ILinksManager>>& links, OpeningScheduler scheduler)
        : m_customization(customization), m_lookAndFeel(lookAndFeel), m_links(links),
          m_scheduler(std::move(scheduler))
    {
        if (!m_scheduler) {
            // Owned here, so that pending openings die with the test.
            m_timerContext = std::make_unique<QObject>();
            // A single-shot timer with a context runs its callback on the context's thread, here
            // the thread that built the Impl.
            m_scheduler = [context = m_timerContext.get()](int milliseconds, std::function<void()> callback) {
                QTimer::singleShot(milliseconds, context, std::move(callback));
            };
        }
    }

    void testUrls(const ioPath& dumpPath, const std::list<std::string>& locales, bool open, int delay);
    void openUrls(const std::vector<Link>& links, int delay);

    NotNull<std::shared_ptr<ICustomizationManager>> m_customization;
    NotNull<std::shared_ptr<ILookAndFeelManager>> m_lookAndFeel;
    NotNull<std::shared_ptr<ILinksManager>> m_links;
    std::unique_ptr<LogURLHandler> m_logHandler;
    DummytTestLocales m_locales;
    std::unique_ptr<QObject> m_timerContext;
    OpeningScheduler m_scheduler;
};

void UrlTest::Impl::testUrls(const ioPath& dumpPath, const std::list<std::string>& locales, bool open, int delay)
{
    const QString path = QString::fromStdString(dumpPath.utf8string());
    // The folder may not exist on a first run; mkpath creates the whole chain and succeeds when it
    // already exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate drops the previous run's rows, and Text translates the "\n" row ends to the
    // platform's line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        Util::AlertBox box(Util::AlertBox::Error, QStringLiteral("Config test error"),
                           QStringLiteral("Can't open file to dump: ") + path, QMessageBox::Ok, nullptr,
                           Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box.Exec();
        return;
    }

    // Saved so that both managers return to the starting locale whether the loop completes or
    // throws.
    const std::string startingLocale = m_lookAndFeel->GetCurrentLocale();
    const auto restoreLocale = [&] {
        m_lookAndFeel->SetLocale(startingLocale);
        m_customization->SetCurrentLocale(startingLocale);
    };
    try {
        const std::string module = m_customization->GetModuleName();
        std::vector<Link> queue;
        for (const std::string& locale : locales) {
            m_lookAndFeel->SetLocale(locale);
            m_customization->SetCurrentLocale(locale);
            // Marks where this locale's links begin in the shared queue, so only they are written
            // under its name.
            const size_t first = queue.size();
            // Only the defined keys: the numbering has gaps.
            for (const auto& [key, name] : URL_KEY_NAMES) {
                // An empty address means the key has no link here; it is warned about and skipped.
                std::string url = m_links->GetUrl(key).toStdString();
                if (url.empty())
                    LOG(WARNING) << "Cannot find url " << name << "for module " << module;
                else
                    queue.emplace_back(name, std::move(url));
            }
            for (size_t i = first; i < queue.size(); ++i) {
                // Format locale;name;address; for example, locale en_US, name N and address A give
                // "en_US;N;A;".
                const std::string row = locale + ';' + queue[i].first + ';' + queue[i].second + ";\n";
                file.write(row.data(), static_cast<qint64>(row.size()));
            }
        }
        // Openings are scheduled from the whole queue after every locale is dumped, so a name is
        // opened once per locale that defines it.
        if (open)
            openUrls(queue, delay);
    } catch (...) {
        restoreLocale();
        throw;
    }
    restoreLocale();
}

void UrlTest::Impl::openUrls(const std::vector<Link>& links, int delay)
{
    for (const Link& link : links) {
        // Each link takes the current time and then advances it by delay. With delay 1000 the
        // first three fire 10000, 11000 and 12000 ms after scheduling, and a later run starts at
        // 13000.
        const int when = s_openingTime;
        AdvanceOpeningTime(delay);
        // Captures the links manager and the address by value, so the callback needs neither the
        // queue nor this call.
        m_scheduler(when, [opener = m_links, url = QString::fromStdString(link.second)] { opener->OpenUrl(url); });
    }
}

// An empty scheduler selects the QTimer-based default built in Impl.
UrlTest::UrlTest(const std::shared_ptr<ICustomizationManager>& customization,
                 const std::shared_ptr<ILookAndFeelManager>& lookAndFeel, const std::shared_ptr<ILinksManager>& links)
    : UrlTest(customization, lookAndFeel, links, {})
{
}

UrlTest::UrlTest(const std::shared_ptr<ICustomizationManager>& customization,
                 const std::shared_ptr<ILookAndFeelManager>& lookAndFeel, const std::shared_ptr<ILinksManager>& links,
                 OpeningScheduler scheduler)
    : m_impl(std::make_unique<Impl>(customization, lookAndFeel, links, std::move(scheduler)))
{
}

UrlTest::~UrlTest() = default;

void UrlTest::initialize(const QCommandLineParser&) {}

void UrlTest::run(const QCommandLineParser& parser)
{
    const bool dump = parser.isSet(kDumpOption);
    const bool open = parser.isSet(kOpenOption);
    if (dump || open) {
        // The dump goes to the application's local data folder, named after the module; module M
        // gives "M-url-dump.csv".
        const ioPath folder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString());
        const ioPath dumpPath = folder / (m_impl->m_customization->GetModuleName() + "-url-dump.csv");
        // A non-numeric delay gives 0, so every opening fires at the same moment.
        const int delay = parser.value(kDelayOption).toInt(nullptr, 10);
        // Runs synchronously; only the openings are deferred.
        m_impl->testUrls(dumpPath, m_impl->m_locales.getLocales(parser, m_impl->m_lookAndFeel), open, delay);
    }
    if (parser.isSet(kLogOption)) {
        // No Qt parent: ownership stays with this unique_ptr.
        m_impl->m_logHandler = std::make_unique<LogURLHandler>(nullptr, parser.value(kLogOption));
        // The handler is found by slot name, which is why logUrls is Q_INVOKABLE. Both schemes
        // write to the same file.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), m_impl->m_logHandler.get(), "logUrls");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), m_impl->m_logHandler.get(), "logUrls");
    }
}

QList<QCommandLineOption> UrlTest::getCLO() const
{
    // The locale option is appended last, after the four URL options, in help and in the parser.
    return QList<QCommandLineOption>{kDumpOption, kOpenOption, kLogOption, kDelayOption} + m_impl->m_locales.getCLO();
}

} // namespace App
