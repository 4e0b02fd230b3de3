#pragma once

#include "Testing/ITest.h"

#include <memory>

namespace App {
class ICustomizationManager;
class IInternetConnectionChecker;
} // namespace App

namespace QA {

// The testers' options of the application's set-up: "test-customization-config <path>" puts a
// customisation read from that file in front of the product's, and "test-internet-disable <any>"
// makes the program see no internet connection. Both take a value on the command line (only the
// presence of the second counts). The options are read when the test is registered; the
// wrapping operations apply them when the set-up makes the components. GUI thread only.
class QASupport : public virtual App::ITest
{
public:
    QASupport();
    ~QASupport() override;

    // Reads both options; the last value of "test-customization-config" counts.
    void initialize(const QCommandLineParser& parser) override;
    // Nothing to do at start.
    void run(const QCommandLineParser& parser) override;
    // "test-customization-config", then "test-internet-disable".
    QList<QCommandLineOption> getCLO() const override;

    // The given manager, or a QA::CustomizationManager over it and the named file.
    std::shared_ptr<App::ICustomizationManager>
    WrapCustomizationManager(const std::shared_ptr<App::ICustomizationManager>& manager);
    // The given checker, or a new App::FakeConnectionChecker on every call when the internet
    // is disabled.
    std::shared_ptr<App::IInternetConnectionChecker>
    WrapInternetConnectionChecker(const std::shared_ptr<App::IInternetConnectionChecker>& checker);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace QA
