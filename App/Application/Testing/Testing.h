#pragma once

#include "ApplicationExport.h"
#include "NotNull.h"

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace App {

class ICustomizationManager;
class ILifetimeManager;
class ILinksManager;
class ILookAndFeelManager;
class ITest;

// The registry of the diagnostic command-line options: owns the tests, builds the parser they
// read and runs every test once when the lifetime manager starts. Built-in tests: the help
// ("test-help"), the SSL switch and the crash test; initialize adds the URL test. Options are
// written with two leading dashes; options the registry does not know are ignored. GUI thread
// only.
class APPLICATION_EXPORT Testing
{
public:
    // Where the command line comes from: the program's own arguments by default.
    using ArgumentsSource = std::function<QStringList()>;

    // Registers with the lifetime manager and initialises the built-in tests, so the SSL
    // preference is set before this returns. Throws std::logic_error "NotNull can not
    // initialized by null" for an empty manager, and whatever a built-in test's initialize
    // throws (both SSL options: std::runtime_error).
    explicit Testing(const std::shared_ptr<ILifetimeManager>& lifetimeManager);
    // The same over another command line (its first entry is the program's name).
    Testing(const std::shared_ptr<ILifetimeManager>& lifetimeManager, ArgumentsSource arguments);
    ~Testing();
    Testing(const Testing&) = delete;
    Testing& operator=(const Testing&) = delete;

    // Appends the test and calls its initialize at once. A test added after the start is never
    // run. Exceptions of initialize pass through; the test stays registered.
    void addTest(const NotNull<std::shared_ptr<ITest>>& test);
    // Every registered test's options, in registration order.
    QList<QCommandLineOption> getCommandLineArguments() const;
    // Every name of those options (aliases too, repeats kept), without dashes.
    QStringList getCommandLineArgumentsString() const;
    // Registers the URL test over the three managers; throws std::logic_error "NotNull can not
    // initialized by null" for an empty one and then registers nothing.
    void initialize(const std::shared_ptr<ICustomizationManager>& customization,
                    const std::shared_ptr<ILookAndFeelManager>& lookAndFeel,
                    const std::shared_ptr<ILinksManager>& links);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
