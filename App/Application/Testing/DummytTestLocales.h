#pragma once

#include "NotNull.h"
#include "Testing/ITest.h"

#include <list>
#include <memory>
#include <string>

namespace App {

class ILookAndFeelManager;

// The option "--test-custom-locales=<a,b,...>" that chooses the locales the URL test walks,
// by default fourteen. Never registered on its own: the URL test holds one and offers its
// option. (The class name is spelt as it is exported.)
class APPLICATION_EXPORT DummytTestLocales : public virtual ITest
{
public:
    ~DummytTestLocales() override;
    void initialize(const QCommandLineParser& parser) override;
    void run(const QCommandLineParser& parser) override;
    QList<QCommandLineOption> getCLO() const override;

    // The manager's locales that the option names exactly (split at every comma, no trimming),
    // ru_RU, de_DE and en_US first; otherwise in the manager's order.
    std::list<std::string> getLocales(const QCommandLineParser& parser,
                                      const NotNull<std::shared_ptr<ILookAndFeelManager>>& lookAndFeel) const;
};

} // namespace App
