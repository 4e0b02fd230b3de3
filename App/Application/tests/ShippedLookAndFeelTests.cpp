// The themes and translations the build puts beside the program, read the way the program
// reads them.

#include "LookAndFeelManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// Builds the manager over the test program's own folder, so it reads the assets the build shipped
// there.
App::LookAndFeelManager ShippedManager()
{
    return App::LookAndFeelManager(QCoreApplication::applicationDirPath().toStdString(), "ThemeName",
                                   {"Application"}, {});
}

bool Contains(const std::list<std::string>& names, const char* name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Qt reports a style sheet it cannot parse only as a warning.
std::vector<QString> s_warnings;

// Installed only while one widget is polished; messages of any other severity are dropped.
void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_warnings.push_back(message);
}

TEST(ShippedLookAndFeel, EveryThemeIsTitledAndGivesASheetQtParses)
{
    App::LookAndFeelManager manager = ShippedManager();
    ASSERT_TRUE(Contains(manager.GetThemes(), "Dark"));
    ASSERT_TRUE(Contains(manager.GetThemes(), "Light"));
    ASSERT_TRUE(Contains(manager.GetLocales(), "en_US"));
    ASSERT_TRUE(Contains(manager.GetLocales(), "de_DE"));

    for (const std::string& locale : manager.GetLocales()) {
        manager.SetLocale(locale);
        for (const std::string& theme : manager.GetThemes()) {
            // A theme with no title in the locale shows up as a glog warning, which this capture
            // collects.
            const TestSupport::LogCapture log;
            manager.SetTheme(theme);
            EXPECT_NE(manager.GetLocalizedThemeName(theme), "") << theme << " in " << locale;
            EXPECT_TRUE(log.Messages(google::GLOG_WARNING).empty()) << theme << " has no title in " << locale;

            const QString sheet = QString::fromStdString(manager.GetUnitedStylesheet());
            EXPECT_TRUE(sheet.contains(QLatin1String("QMenu"))) << theme;
            // An unreplaced '@' in the united sheet means a placeholder got no value.
            EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << theme << " leaves a placeholder open";
            s_warnings.clear();
            const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
            QWidget widget;
            widget.setStyleSheet(sheet);
            widget.ensurePolished();
            qInstallMessageHandler(previous);
            // gtest evaluates the streamed text only on failure, so front() is called only when
            // the list is not empty.
            EXPECT_TRUE(s_warnings.empty()) << theme << ": " << s_warnings.front().toStdString();
        }
    }
    // Sets the theme name back to empty once every combination has been checked, so the last one
    // tried is not left in place.
    manager.SetTheme("");
}

TEST(ShippedLookAndFeel, GermanTranslatesTheFrameworkTexts)
{
    // The text goes through Qt's translators, so it follows whichever locale SetLocale loaded
    // last; switching back to en_US must undo the German one.
    const auto attention = [] { return QCoreApplication::translate("ApplicationRestarter", "Attention").toStdString(); };
    App::LookAndFeelManager manager = ShippedManager();
    manager.SetLocale("de_DE");
    EXPECT_EQ(attention(), "Achtung");
    manager.SetLocale("en_US");
    EXPECT_EQ(attention(), "Attention");
}

} // namespace
