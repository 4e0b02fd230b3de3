/*
 * Supplies the URL test's locale option and filters the look-and-feel manager's locales by it. The
 * option's comma list becomes a set, and locales not named in it are removed. A stable partition
 * then moves the three front locales ahead while keeping the relative order inside each group.
 */
#include "Testing/DummytTestLocales.h"

#include "ILookAndFeelManager.h"

#include <QCommandLineParser>

#include <algorithm>
#include <set>

namespace App {

namespace {

const QCommandLineOption kLocalesOption(
    QStringLiteral("test-custom-locales"), QStringLiteral("Set locales: en_US,ru_RU"), QStringLiteral("locales"),
    QStringLiteral("en_US,de_DE,ru_RU,es_ES,fr_FR,it_IT,ja_JP,nl_NL,pl_PL,pt_BR,tr_TR,ko_KR,zh_CN,zh_TW"));

const std::set<std::string> kFrontLocales = {"ru_RU", "de_DE", "en_US"};

} // namespace

DummytTestLocales::~DummytTestLocales() = default;

void DummytTestLocales::initialize(const QCommandLineParser&) {}

void DummytTestLocales::run(const QCommandLineParser&) {}

QList<QCommandLineOption> DummytTestLocales::getCLO() const { return {kLocalesOption}; }

std::list<std::string> DummytTestLocales::getLocales(const QCommandLineParser& parser,
                                                     const NotNull<std::shared_ptr<ILookAndFeelManager>>& lookAndFeel) const
{
    std::set<std::string> requested;
    // With KeepEmptyParts, input like "en_US,,de_DE" adds an empty name that matches nothing.
    // Repeated names collapse in the set.
    for (const QString& name : parser.value(kLocalesOption).split(QLatin1Char(','), Qt::KeepEmptyParts))
        requested.insert(name.toStdString());

    std::list<std::string> locales = lookAndFeel->GetLocales();
    locales.remove_if([&](const std::string& locale) { return requested.count(locale) == 0; });
    // For example, manager order fr_FR, en_US, ja_JP, ru_RU comes out as en_US, ru_RU, fr_FR,
    // ja_JP.
    std::stable_partition(locales.begin(), locales.end(),
                          [](const std::string& locale) { return kFrontLocales.count(locale) != 0; });
    return locales;
}

} // namespace App
