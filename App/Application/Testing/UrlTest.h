#pragma once

#include "Testing/ITest.h"

#include <functional>
#include <memory>

namespace App {

class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;

// Checks the application's web links. "--test-dump-urls" writes, for every chosen locale (see
// DummytTestLocales), the address of every link key to "<module>-url-dump.csv" in the
// application's local data folder, one "locale;key;address;" row each; "--test-open-urls" writes
// the same file and then opens every address, the first 10 s later and each next one
// "--test-open-urls-delay" ms (default 1000) after the one before; "--test-log-urls=<path>"
// diverts every http and https link the application opens into a file. The starting locale is
// restored on both managers afterwards, also when the walk throws.
class APPLICATION_EXPORT UrlTest : public virtual ITest
{
public:
    // Calls callback once, milliseconds from now, on the GUI thread.
    using OpeningScheduler = std::function<void(int milliseconds, std::function<void()> callback)>;

    // Throws std::logic_error "NotNull can not initialized by null" for an empty manager.
    UrlTest(const std::shared_ptr<ICustomizationManager>& customization,
            const std::shared_ptr<ILookAndFeelManager>& lookAndFeel, const std::shared_ptr<ILinksManager>& links);
    // The same with another scheduler of the openings (tests). Openings that Qt timers schedule
    // are dropped when the test is destroyed.
    UrlTest(const std::shared_ptr<ICustomizationManager>& customization,
            const std::shared_ptr<ILookAndFeelManager>& lookAndFeel, const std::shared_ptr<ILinksManager>& links,
            OpeningScheduler scheduler);
    ~UrlTest() override;

    void initialize(const QCommandLineParser& parser) override;
    // Exceptions of the managers pass through, after the starting locale has been restored.
    void run(const QCommandLineParser& parser) override;
    QList<QCommandLineOption> getCLO() const override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
