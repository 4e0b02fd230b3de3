/*
 * Implements the test registry behind a pimpl. Impl owns the test list and the argument source,
 * and observes the lifetime manager. It builds a fresh QCommandLineParser from all registered
 * options whenever one is needed. Each test is initialised at registration, against a parser that
 * knows the options registered up to and including its own. At start, every test runs in
 * registration order. TestHelp keeps a pointer back to the registry, so its listing includes tests
 * added after it.
 */
#include "Testing/Testing.h"

#include "ILifetimeManager.h"
#include "LifetimeObserver.h"
#include "Testing/CrashTest.h"
#include "Testing/ITest.h"
#include "Testing/SslTest.h"
#include "Testing/UrlTest.h"

#include "Util/AlertBox.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <list>

namespace App {

ITest::~ITest() = default;

namespace {

const QCommandLineOption kHelpOption(QStringLiteral("test-help"), QStringLiteral("Show help for test options"));

// Lists every registered test's options in one box.
class TestHelp : public virtual ITest
{
public:
    // Non-owning: the registry owns this test through Impl, so the pointer lives as long as the
    // test.
    explicit TestHelp(const Testing* testing) : m_testing(testing) {}

    void initialize(const QCommandLineParser&) override {}

    void run(const QCommandLineParser& parser) override
    {
        if (!parser.isSet(kHelpOption))
            return;
        QString text;
        // The options are read at run time, so tests registered later still appear in the listing.
        // Only each option's first name is shown; aliases are left out.
        for (const QCommandLineOption& option : m_testing->getCommandLineArguments())
            text += QStringLiteral("--") + option.names().value(0) + QLatin1Char(' ') + option.description()
                    + QLatin1Char('\n');
        Util::AlertBox box(Util::AlertBox::Information, QString(), text, QMessageBox::Ok, nullptr,
                           Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box.Exec();
    }

    QList<QCommandLineOption> getCLO() const override { return {kHelpOption}; }

private:
    const Testing* m_testing;
};

} // namespace

class Testing::Impl : public virtual LifetimeObserver
{
public:
    Impl(const NotNull<std::shared_ptr<ILifetimeManager>>& lifetimeManager, ArgumentsSource arguments)
        : m_lifetimeManager(lifetimeManager), m_arguments(std::move(arguments))
    {
        // Unregistered in the destructor, so the manager does not call onStart on a destroyed
        // Impl.
        m_lifetimeManager->RegisterEventHandler(this);
    }

    ~Impl() override { m_lifetimeManager->UnregisterEventHandler(this); }

    void onStart() override
    {
        // A new parser per start, built over every test registered by now.
        const std::unique_ptr<QCommandLineParser> parser = createParser();
        // Tests registered while the others run are not run.
        const auto tests = m_tests;
        for (const auto& test : tests)
            test->run(*parser);
    }

    std::unique_ptr<QCommandLineParser> createParser() const
    {
        auto parser = std::make_unique<QCommandLineParser>();
        // A name taken twice keeps its first option; the parser refuses the later one.
        parser->addOptions(options());
        // Unknown options (the executable's own) and missing values leave the rest readable.
        parser->parse(m_arguments ? m_arguments() : QCoreApplication::arguments());
        return parser;
    }

    QList<QCommandLineOption> options() const
    {
        QList<QCommandLineOption> all;
        for (const auto& test : m_tests)
            all += test->getCLO();
        return all;
    }

    NotNull<std::shared_ptr<ILifetimeManager>> m_lifetimeManager;
    // Registration order is both run order and option order.
    std::list<NotNull<std::shared_ptr<ITest>>> m_tests;
    ArgumentsSource m_arguments;
};

// An empty ArgumentsSource makes createParser fall back to QCoreApplication::arguments().
Testing::Testing(const std::shared_ptr<ILifetimeManager>& lifetimeManager) : Testing(lifetimeManager, {}) {}

Testing::Testing(const std::shared_ptr<ILifetimeManager>& lifetimeManager, ArgumentsSource arguments)
    : m_impl(std::make_unique<Impl>(lifetimeManager, std::move(arguments)))
{
    // Help is registered first, so its option leads the listing. Each test's initialize only sees
    // the options registered up to it.
    addTest(std::shared_ptr<ITest>(std::make_shared<TestHelp>(this)));
    addTest(std::shared_ptr<ITest>(std::make_shared<SslTest>()));
    addTest(std::shared_ptr<ITest>(std::make_shared<CrashTest>()));
}

Testing::~Testing() = default;

void Testing::addTest(const NotNull<std::shared_ptr<ITest>>& test)
{
    m_impl->m_tests.push_back(test);
    // The test is pushed before initialize, so the parser it reads already contains its own
    // options.
    test->initialize(*m_impl->createParser());
}

QList<QCommandLineOption> Testing::getCommandLineArguments() const { return m_impl->options(); }

QStringList Testing::getCommandLineArgumentsString() const
{
    QStringList names;
    // names() includes aliases, so SslTest alone contributes four names.
    for (const QCommandLineOption& option : m_impl->options())
        names += option.names();
    return names;
}

void Testing::initialize(const std::shared_ptr<ICustomizationManager>& customization,
                         const std::shared_ptr<ILookAndFeelManager>& lookAndFeel,
                         const std::shared_ptr<ILinksManager>& links)
{
    addTest(std::shared_ptr<ITest>(std::make_shared<UrlTest>(customization, lookAndFeel, links)));
}

} // namespace App
