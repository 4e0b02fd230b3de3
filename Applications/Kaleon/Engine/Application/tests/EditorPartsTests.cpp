// The editor's customisation, managers and start option, each on its own, in the process of the
// engine's test program.

#include "EngineTestSupport.h"

#include "CustomizationKaleon.h"
#include "KaleonConstants.h"
#include "KaleonManagers_p.h"
#include "LinksProxy.h"
#include "StartOptions_p.h"

#include "App/IProductSettingsManager.h"
#include "Core/AppLocations.h"
#include "Corvel/CorvelAlertBox.h"
#include "Util/AlertBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <tuple>

namespace EngineTests {

namespace {

TEST(FirstStartOfVersionTest, OnlyTheMajorPartsOfTheStoredAndTheProductVersionCount)
{
    struct Case
    {
        const char* name;
        const char* stored;
        Core::Version product;
        bool firstStart;
    };
    const Case cases[] = {
        {"same_major_later_minor", "24-0-1", {24, 3, 0}, false},
        {"older_major", "23-9", {24, 0, 0}, true},
        {"dots_are_no_separator", "24.3.0", {24, 1, 0}, false},
        {"nothing_stored", "", {3, 1, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.firstStart, Kaleon::CustomizationKaleon::StartsNewVersion(c.stored, c.product)) << c.name;
}

// When GetApplicationBaseTitle is empty, the title is expected to be the organisation and product
// names joined by a space. GetUrlOnFirstStart is returned only while the first-start flag is set;
// the second case's file names a page, yet it expects "".
TEST(CustomizationKaleonTest, TitleFallsBackToTheNameWithOrganisationAndTheFirstStartPageToTheFlag)
{
    const QTemporaryDir folder;
    struct Case
    {
        const char* name;
        const char* file;
        bool firstStart;
        std::string title;
        std::string page;
    };
    const Case cases[] = {
        {"base_title_kept", "GetApplicationBaseTitle=Photo Kaleon\nGetUrlOnFirstStart=thankyou\n", true,
         "Photo Kaleon", "thankyou"},
        {"empty_base_title", "GetApplicationBaseTitle=\nGetProductName=Kaleon\nGetOrganizationName=Tarsel\n"
                             "GetUrlOnFirstStart=thankyou\n",
         false, "Tarsel Kaleon", ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own file, named after the case, in the one temporary folder, so the
        // cases cannot read each other's settings.
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        // The path is passed in the local 8-bit encoding that QFile uses, so it opens the same
        // file that was just written.
        Kaleon::CustomizationKaleon customization(ioPath(QFile::encodeName(path).toStdString()));
        customization.SetFirstStartOfVersion(c.firstStart);
        EXPECT_EQ(c.title, customization.GetApplicationTitle()) << c.name;
        EXPECT_EQ(c.page, customization.GetUrlOnFirstStart()) << c.name;
    }
}

// Only the double-dash spelling is recognised. It counts whether its value follows "=", comes as
// the next word, or is missing at the end. A single dash is read as a bundle of short options, and
// an unknown option beside it does not stop the match.
TEST(StartOptionsTest, AnyFormOfTheLongOptionChoosesQtFileDialogs)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        bool qtDialogs;
    };
    const Case cases[] = {
        {"absent", {"kaleon", "--other=1"}, false},
        {"value_after_equals", {"kaleon", "--use-qt-file-dialogs=1"}, true},
        {"value_as_next_word", {"kaleon", "--use-qt-file-dialogs", "photo.png"}, true},
        {"no_value_at_the_end", {"kaleon", "--use-qt-file-dialogs"}, true},
        {"single_dash_is_short_options", {"kaleon", "-use-qt-file-dialogs"}, false},
        {"beside_an_unknown_option", {"kaleon", "--unknown", "--use-qt-file-dialogs=x"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.qtDialogs, Kaleon::UsesQtFileDialogs(c.arguments)) << c.name;
}

// Records the restarts asked for instead of restarting.
class FakeLifetime : public App::LifetimeManager
{
public:
    // Reports success without restarting, so the manager under test carries on as if the restart
    // had been accepted.
    bool tryToRestart(App::WorkingMode mode, const std::string& iconPath, std::string arguments) override
    {
        restarts.emplace_back(mode, iconPath, std::move(arguments));
        return true;
    }
    std::vector<std::tuple<App::WorkingMode, std::string, std::string>> restarts;
};

// The product settings belong to the running application and are shared by every test. The last
// two lines therefore put back the theme and locale that the application itself uses.
TEST(KaleonLookAndFeelManagerTest, ANewLocaleIsStoredAndRestartsOnlyWhenTheUserAgrees)
{
    const auto product = TheApplication().Get<App::IProductSettingsManager>();
    struct Case
    {
        const char* name;
        bool sameLocale;
        int button;  // answer to the question: 0 "Restart", 1 "Cancel"
        bool asked;
        bool restarts;
    };
    const Case cases[] = {
        {"same_locale_asks_nothing", true, 0, false, false},
        {"cancel_keeps_everything", false, 1, true, false},
        {"restart_stores_and_restarts", false, 0, true, true},
    };
    for (const Case& c : cases) {
        const auto lifetime = std::make_shared<FakeLifetime>();
        // A fresh manager is made for each case with its own fake lifetime, so the restarts
        // recorded belong to that case only.
        Kaleon::KaleonLookAndFeelManager lookAndFeel(Core::AppLocations::GetLocations()->GetAppRoot(),
                                                     Kaleon::THEME_TITLE_FILE, Kaleon::CATALOGUE_MODULES, product,
                                                     lifetime);
        // The "before" marker shows that Initialize itself writes the theme.
        product->SetString("theme", "before");
        const ModalAnswerer answerer(
            [&c](QWidget* box) { qobject_cast<Corvel::CorvelAlertBox*>(box)->Button(c.button)->click(); });
        lookAndFeel.Initialize("en_US", "Dark");
        EXPECT_EQ("Dark", product->GetString("theme", "")) << c.name << ": Initialize stores the theme";
        ASSERT_EQ("en_US", lookAndFeel.GetCurrentLocale()) << c.name;
        EXPECT_EQ(0, answerer.questions()) << c.name << ": Initialize never asks";

        // The "stored" marker stays only if SetLocale writes nothing. A new locale is expected to
        // be stored only when the person agrees to restart.
        product->SetString("locale", "stored");
        lookAndFeel.SetLocale(c.sameLocale ? "en_US" : "de_DE");
        EXPECT_EQ(c.asked ? 1 : 0, answerer.questions()) << c.name;
        EXPECT_EQ("en_US", lookAndFeel.GetCurrentLocale()) << c.name << ": the running language stays";
        EXPECT_EQ(c.restarts ? "de_DE" : "stored", product->GetString("locale", "")) << c.name;
        using Restart = std::tuple<App::WorkingMode, std::string, std::string>;
        // An agreed restart is expected to be asked for once, unattended, with an empty icon and
        // empty arguments.
        const std::vector<Restart> expected =
            c.restarts ? std::vector<Restart>{{App::Unattended, "", ""}} : std::vector<Restart>();
        EXPECT_EQ(expected, lifetime->restarts) << c.name;
    }
    product->SetString("theme", TheApplication().GetLookAndFeel()->GetCurrentTheme());
    product->SetString("locale", TheApplication().GetLookAndFeel()->GetCurrentLocale());
}

// Every link the person chooses is either opened or answered: one without an address (a
// menu item or the preferences' "Learn more") says so instead of doing nothing.
TEST(LinksProxyTest, AnAddressGoesOnAndAMissingOneIsToldToThePerson)
{
    // Answers every key with the same address and records each address it is asked to open.
    struct Recorder : App::ILinksManager
    {
        QString GetUrl(App::URLKeys) const override { return QStringLiteral("https://example.invalid/"); }
        void OpenUrl(const QString& url) override { opened.append(url); }
        QStringList opened;
    };
    const auto links = std::make_shared<Recorder>();
    Kaleon::LinksProxy proxy(links);
    EXPECT_EQ(proxy.GetUrl(App::URLKeys{}), QStringLiteral("https://example.invalid/"));

    QStringList told;
    // Closes any modal after noting a message box's text, so the test never waits on a dialog.
    const EngineTests::ModalAnswerer answer([&told](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            told.append(box->text());
        modal->close();
    });
    proxy.OpenUrl(QStringLiteral("https://example.invalid/help"));
    EXPECT_EQ(links->opened, QStringList{QStringLiteral("https://example.invalid/help")});
    EXPECT_TRUE(told.isEmpty());

    // An empty address must not reach the links manager. Instead, exactly one message box is
    // shown, and its text must mention "no web page".
    proxy.OpenUrl(QString());
    EXPECT_EQ(links->opened.size(), 1) << "nothing to open";
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("no web page"))) << told.front().toStdString();
}

// The icon path passed in does not exist, yet the question must still show RESTART_ICON.
// Cancelling makes tryToRestart return false.
TEST(KaleonLifetimeManagerTest, EveryRestartShowsTheEditorsIcon)
{
    Kaleon::KaleonLifetimeManager lifetime;
    QPixmap shown;
    const ModalAnswerer cancel([&shown](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        shown = box->iconPixmap();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(lifetime.tryToRestart(App::AskUser, "/nonexistent/icon.png", ""));
    EXPECT_EQ(1, cancel.questions());
    ASSERT_FALSE(shown.isNull());
    // The pixmaps are compared through toImage so that their pixels are compared.
    EXPECT_EQ(QPixmap(QString::fromStdString(Kaleon::KaleonLifetimeManager::RESTART_ICON)).toImage(), shown.toImage());
}

} // namespace

} // namespace EngineTests
