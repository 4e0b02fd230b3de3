/*
 * Keeps the two testers' options between parsing and set-up: getCLO hands the option objects to
 * the parser, initialize stores the path and the flag in Impl, and the wrapping methods read them
 * later. Before initialize both are at their defaults, so both wrappers pass their input through.
 */
#include "QASupport.h"

#include "CustomizationManager.h"
#include "FakeConnectionChecker.h"

#include "ioPath.h"

#include <QCommandLineParser>

namespace QA {

namespace {

const QCommandLineOption kCustomizationConfig(QStringLiteral("test-customization-config"),
                                              QStringLiteral("Set custom customization file"), QStringLiteral("path"));
// The value name makes the parser take the next argument as this option's value, so
// "--test-internet-disable --test-customization-config=c.ini" sets no path.
const QCommandLineOption kInternetDisable(QStringLiteral("test-internet-disable"),
                                          QStringLiteral("Disable the internet connection"), QStringLiteral("internet"));

} // namespace

struct QASupport::Impl
{
    ioPath customizationConfigPath;
    bool internetDisabled = false;
};

QASupport::QASupport() : m_impl(std::make_unique<Impl>()) {}

QASupport::~QASupport() = default;

void QASupport::initialize(const QCommandLineParser& parser)
{
    if (parser.isSet(kCustomizationConfig))
        m_impl->customizationConfigPath = ioPath(parser.value(kCustomizationConfig).toUtf8().toStdString());
    m_impl->internetDisabled = parser.isSet(kInternetDisable);
}

void QASupport::run(const QCommandLineParser&) {}

QList<QCommandLineOption> QASupport::getCLO() const { return {kCustomizationConfig, kInternetDisable}; }

std::shared_ptr<App::ICustomizationManager>
QASupport::WrapCustomizationManager(const std::shared_ptr<App::ICustomizationManager>& manager)
{
    // An empty value, as from "--test-customization-config=", wraps nothing.
    if (m_impl->customizationConfigPath.empty())
        return manager;
    return std::make_shared<CustomizationManager>(m_impl->customizationConfigPath, manager);
}

std::shared_ptr<App::IInternetConnectionChecker>
QASupport::WrapInternetConnectionChecker(const std::shared_ptr<App::IInternetConnectionChecker>& checker)
{
    if (!m_impl->internetDisabled)
        return checker;
    // The given checker is dropped; each call makes a new fake.
    return std::make_shared<App::FakeConnectionChecker>();
}

} // namespace QA
