// The editor after a restart into German: the shipped catalogues, loaded the way the editor loads
// them, give the window its German texts.

#include "KaleonConstants.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"

#include "Kaleon/WorkspaceWindow.h"
#include "LookAndFeelManager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

TEST(GermanInterface, TheMenusAndTheWorkspaceSpeakGerman)
{
    TestSupport::WindowEnvironment environment;
    // The catalogues are looked up in the folder of the test executable, so they must sit beside
    // it.
    App::LookAndFeelManager lookAndFeel(QCoreApplication::applicationDirPath().toStdString(), "ThemeName",
                                        Kaleon::CATALOGUE_MODULES, {});
    lookAndFeel.SetLocale("de_DE");
    // ASSERT ends the test here if the locale did not switch, so the text checks below do not each
    // fail for that one cause.
    ASSERT_EQ(lookAndFeel.GetCurrentLocale(), "de_DE");
    // The window is built only after the switch, because the checks expect its texts to be German
    // from construction.
    Kaleon::MainWindow window(nullptr);

    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case menus[] = {
        {"menuFile", "Datei"}, {"menuEdit", "Bearbeiten"}, {"menuSettings", "Einstellungen"},
        {"menuLanguage", "Sprache"}, {"menuHelp", "Hilfe"}, {"menuAbout", "Info"},
    };
    // The object name is streamed into each failure, so a mismatch says which menu it was.
    for (const Case& c : menus)
        EXPECT_EQ(window.findChild<QMenu*>(QLatin1String(c.name))->title(), QString::fromUtf8(c.text)) << c.name;
    const Case actions[] = {
        {"actionOpen", "Öffnen..."}, {"actionSave_as", "Speichern unter..."}, {"actionExit", "Beenden"},
        {"actionPreferences", "Einstellungen..."}, {"actionShortcuts", "Tastenkürzel"},
        {"actionAbout", "Über Tarsel Kaleon"}, {"actionHelp_Topics", "Hilfethemen"},
        {"actionFit_to_window", "An Fenster anpassen"},
    };
    for (const Case& c : actions)
        EXPECT_EQ(window.findChild<QAction*>(QLatin1String(c.name))->text(), QString::fromUtf8(c.text)) << c.name;

    // The workspace's message for a picture it cannot open.
    auto* workspace = window.findChild<Kaleon::WorkspaceWindow*>();
    ASSERT_NE(workspace, nullptr);
    // A new temporary folder is empty, so weg.png cannot exist and OpenFile has to report a
    // missing file.
    const QTemporaryDir folder;
    const QString error = workspace->OpenFile(folder.filePath(QStringLiteral("weg.png")));
    EXPECT_EQ(error, QString::fromUtf8("„weg.png“ kann nicht geöffnet werden: Die Datei ist nicht vorhanden."));
    // The returned message must also be what the workspace shows in its error label.
    EXPECT_EQ(workspace->findChild<QLabel*>(QStringLiteral("openErrorLabel"))->text(), error);
    // Switches back to English, so later tests in the same process do not start in German.
    lookAndFeel.SetLocale("en_US");
}

} // namespace
