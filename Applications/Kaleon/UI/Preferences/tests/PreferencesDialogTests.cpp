/*
 * Exercises PreferencesDialog as a whole, built over a temporary folder the test owns, together
 * with IsUsableTempDir. The tests follow how the dialog picks and keeps its page, follows the
 * language and enables Apply while either page holds a change. On Apply it first checks the chosen
 * folder, then lets the general page and the files page write in that order, and closes only once
 * the folder move is accepted. Further tests cover the window's geometry when it is first made,
 * dragging by the top strip, Enter and Tab handling, and the probe folder that IsUsableTempDir
 * creates and removes.
 */
#include "FilesSettingsWidget.h"
#include "GeneralSettingsWidget.h"
#include "PreferencesDialog.h"
#include "TestSupport.h"

#include "KaleonConstants.h"
#include "LookAndFeelManager.h"

#include "Corvel/ToolTipWidget.h"
#include "Kaleon/CheckBoxEmu.h"
#include "Kaleon/LineEditWithButton.h"
#include "PhotoUtil/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

using Kaleon::PreferencesDialog;
using TestSupport::Context;

// A dialog over a stored temporary folder inside a folder of the test's own.
struct DialogFixture
{
    // Stores the folder "stored" inside root without a trailing separator, so the files page sees
    // a difference as soon as that folder is typed back; Qt::Window is passed in, but the dialog
    // ends up frameless anyway.
    explicit DialogFixture(int page = 0)
    {
        context.settings->Preset(PhotoUtil::Settings::TEMP_DIR_PATH, Folder("stored").toStdString());
        dialog = std::make_unique<PreferencesDialog>(nullptr, page, nullptr, Qt::Window);
    }

    // Only builds the path; nothing is created on disk.
    QString Folder(const char* name) const { return root.filePath(QLatin1String(name)); }
    template <class T>
    T* Child(const char* name) const
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    QPushButton* Apply() const { return Child<QPushButton>("acceptButton"); }
    QStackedWidget* Pages() const { return Child<QStackedWidget>("stackedWidget"); }
    void TypeFolder(const QString& folder) const
    {
        // setText replaces the text in one step, unlike clearing and then inserting.
        Child<Kaleon::LineEditWithButton>("tempDirLineEdit")->setText(folder);
    }

    // Members are destroyed in reverse order: the dialog goes first, then the temporary folder,
    // then the context whose settings the dialog used.
    Context context;
    QTemporaryDir root;
    std::unique_ptr<PreferencesDialog> dialog;
};

TEST(PreferencesDialog, OpensOnTheRequestedPage)
{
    struct Case {
        int id;
        const char* page;
        const char* button;
    };
    // Only id 2 selects the files page; 1, 5 and -1 name no page and fall back to the general one.
    const Case cases[] = {
        {0, "generalSettingsPage", "generalSettingsButton"},
        {1, "generalSettingsPage", "generalSettingsButton"},
        {2, "filesSettingsPage", "filesSettingButton"},
        {5, "generalSettingsPage", "generalSettingsButton"},
        {-1, "generalSettingsPage", "generalSettingsButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DialogFixture fixture(c.id);
        fixture.dialog->show();
        EXPECT_EQ(fixture.Pages()->currentWidget()->objectName(), QLatin1String(c.page));
        EXPECT_TRUE(fixture.Child<QPushButton>(c.button)->isChecked());
        EXPECT_TRUE(fixture.dialog->windowFlags().testFlag(Qt::FramelessWindowHint)) << "the flags given are ignored";
        // The dialog was the last widget handed to the customization support.
        EXPECT_EQ(TestSupport::Customization().updatedControls.back(), fixture.dialog.get());

        // The user's choice stays when the dialog is shown again.
        fixture.Child<QPushButton>(c.id == 2 ? "generalSettingsButton" : "filesSettingButton")->click();
        const QWidget* chosen = fixture.Pages()->currentWidget();
        fixture.dialog->hide();
        fixture.dialog->show();
        EXPECT_EQ(fixture.Pages()->currentWidget(), chosen);
    }
}

TEST(PreferencesDialog, AfterARestartIntoGermanItsTextsAreGerman)
{
    // The look and feel is switched to German before the fixture builds the dialog, so its texts
    // come from the German catalogue.
    App::LookAndFeelManager lookAndFeel(QCoreApplication::applicationDirPath().toStdString(), "ThemeName",
                                        Kaleon::CATALOGUE_MODULES, {});
    lookAndFeel.SetLocale("de_DE");
    DialogFixture fixture;
    EXPECT_EQ(fixture.dialog->windowTitle(), QStringLiteral("Einstellungen"));
    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case buttons[] = {
        {"generalSettingsButton", "Allgemein"}, {"filesSettingButton", "Dateien"},
        {"rejectButton", "Abbrechen"}, {"acceptButton", "Übernehmen"},
    };
    for (const Case& c : buttons)
        EXPECT_EQ(fixture.Child<QAbstractButton>(c.name)->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(fixture.Child<Kaleon::CheckBoxEmu>("checkBoxAutoUpdate")->text(),
              QStringLiteral("Automatisch nach Updates suchen"));
    EXPECT_EQ(fixture.Child<QLabel>("labelLanguages")->text(), QStringLiteral("Sprache der Oberfläche"));
    EXPECT_EQ(fixture.Child<QLabel>("tempDirLabel")->text(), QStringLiteral("Speicherort für temporäre Dateien"));
    // Back to English, so that tests run after this one see English texts.
    lookAndFeel.SetLocale("en_US");
}

TEST(PreferencesDialog, ApplyIsEnabledExactlyWhileAPageHoldsAChange)
{
    DialogFixture fixture;
    EXPECT_FALSE(fixture.Apply()->isEnabled());
    auto* statistics = fixture.Child<Kaleon::CheckBoxEmu>("checkBoxSendStatistics");
    statistics->toggle();
    EXPECT_TRUE(fixture.Apply()->isEnabled());
    statistics->toggle();
    EXPECT_FALSE(fixture.Apply()->isEnabled());

    // A folder edit enables Apply as well.
    fixture.TypeFolder(fixture.Folder("elsewhere"));
    EXPECT_TRUE(fixture.Apply()->isEnabled());
    fixture.TypeFolder(fixture.Folder("stored"));
    EXPECT_TRUE(fixture.Apply()->isEnabled()) << "the stored folder had no trailing separator";
}

TEST(PreferencesDialog, CancelAndCloseWriteNothing)
{
    for (const char* button : {"rejectButton", "closeButton"}) {
        SCOPED_TRACE(button);
        DialogFixture fixture;
        fixture.dialog->show();
        fixture.Child<Kaleon::CheckBoxEmu>("checkBoxSendStatistics")->toggle();
        // Neither the statistics toggle nor the typed folder takes effect: nothing is written and
        // the folder is never created, since the folder check runs only on Apply.
        fixture.TypeFolder(fixture.Folder("elsewhere"));
        fixture.Child<QPushButton>(button)->click();
        EXPECT_EQ(fixture.dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(fixture.dialog->isVisible());
        EXPECT_TRUE(fixture.context.settings->writes.empty());
        EXPECT_FALSE(QFileInfo::exists(fixture.Folder("elsewhere")));
    }
}

TEST(PreferencesDialog, UnusableFolderBringsTheFilesPageWithAWarning)
{
    struct Case {
        const char* name;
        QString folder;
    };
    DialogFixture probe;
    // An ordinary file, so that no folder can ever be made at a path below it.
    QFile blocker(probe.Folder("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A relative path and a path under a file are both refused by IsUsableTempDir.
    const Case cases[] = {
        {"relative", QStringLiteral("scratch/temp")},
        {"under a file", probe.Folder("a-file") + QStringLiteral("/temp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture fixture;
        fixture.dialog->show();
        fixture.Child<Kaleon::CheckBoxEmu>("checkBoxSendStatistics")->toggle();
        fixture.TypeFolder(c.folder);
        // The edit is made from the general page, to see the dialog switch pages on its own.
        ASSERT_EQ(fixture.Pages()->currentWidget()->objectName(), QStringLiteral("generalSettingsPage"));
        QSignalSpy statistics(fixture.dialog.get(), &PreferencesDialog::sendStatisticsChanged);
        // The folder is checked before either page writes. So neither the statistics change nor
        // any other setting is stored, and the dialog stays open on the files page with the field
        // marked urgent and a tooltip attached.
        fixture.Apply()->click();
        EXPECT_TRUE(fixture.dialog->isVisible());
        EXPECT_EQ(fixture.Pages()->currentWidget()->objectName(), QStringLiteral("filesSettingsPage"));
        auto* field = fixture.Child<Kaleon::LineEditWithButton>("tempDirLineEdit");
        EXPECT_EQ(field->property("styleHint").toString(), QStringLiteral("urgent"));
        EXPECT_NE(field->findChild<Corvel::ToolTipWidget*>(), nullptr);
        EXPECT_TRUE(fixture.context.settings->writes.empty());
        EXPECT_EQ(statistics.count(), 0);
    }
}

TEST(PreferencesDialog, UsableFolderIsCreatedAndBothPagesApply)
{
    // A folder that holds the user's files already, and one that does not exist yet.
    for (const char* name : {"kept", "kept/new"}) {
        SCOPED_TRACE(name);
        DialogFixture fixture;
        // In both cases "kept" exists and holds a user file; "kept/new" is then a missing folder
        // inside it that Apply has to create.
        ASSERT_TRUE(QDir().mkpath(fixture.Folder("kept")));
        QFile own(fixture.Folder("kept/own.txt"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("user data");
        own.close();

        fixture.dialog->show();
        fixture.Child<Kaleon::CheckBoxEmu>("checkBoxSendStatistics")->toggle();
        fixture.TypeFolder(fixture.Folder(name));
        QSignalSpy statistics(fixture.dialog.get(), &PreferencesDialog::sendStatisticsChanged);
        QSignalSpy moved(fixture.dialog.get(), &PreferencesDialog::tempDirPathChanged);
        fixture.Apply()->click();

        EXPECT_EQ(fixture.dialog->result(), QDialog::Accepted);
        EXPECT_EQ(statistics.count(), 1);
        EXPECT_EQ(moved.count(), 1);
        // The general page writes before the files page, and each change is written once.
        EXPECT_EQ(fixture.context.settings->writes,
                  (std::vector<std::string>{"sendStatistics", PhotoUtil::Settings::TEMP_DIR_PATH}));
        const QDir chosen(fixture.Folder(name));
        EXPECT_TRUE(chosen.exists());
        // Only the user's file is left in "kept", and "kept/new" is empty: the probe made during
        // the check was removed.
        EXPECT_EQ(chosen.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QString(name) == "kept" ? QStringList{"own.txt"} : QStringList())
            << "the probe is gone";
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        EXPECT_EQ(own.readAll(), QByteArray("user data"));
    }
}

TEST(PreferencesDialog, RefusedFolderChangeKeepsTheDialogOpen)
{
    DialogFixture fixture;
    fixture.dialog->show();
    fixture.TypeFolder(fixture.Folder("elsewhere"));
    // A receiver that refuses the move, so the dialog stays open.
    QObject::connect(fixture.dialog.get(), &PreferencesDialog::tempDirPathChanged,
                     [](QString, QString, std::function<void(bool)> done) { done(false); });
    fixture.Apply()->click();
    EXPECT_TRUE(fixture.dialog->isVisible());
    EXPECT_NE(fixture.dialog->result(), QDialog::Accepted);
    // The files page had already stored the new folder, separator included, before the receiver
    // refused.
    EXPECT_EQ(fixture.context.settings->GetString(PhotoUtil::Settings::TEMP_DIR_PATH, ""),
              (fixture.Folder("elsewhere") + '/').toStdString());
}

TEST(PreferencesDialog, ForwardsTheExtendedLogSwitch)
{
    DialogFixture fixture;
    fixture.dialog->show();
    QSignalSpy extendedLog(fixture.dialog.get(), &PreferencesDialog::writeExtendedLogChanged);
    fixture.Child<Kaleon::CheckBoxEmu>("checkBoxExtendedLog")->toggle();
    fixture.Apply()->click();
    EXPECT_EQ(extendedLog.count(), 1);
    // The extended-log change is forwarded as the dialog's own signal, and Apply closes the
    // dialog.
    EXPECT_EQ(fixture.dialog->result(), QDialog::Accepted);
}

// Its window is made where it shows, at its size, centred over the main window. A window moved
// or resized after it is made and before it is mapped is reported by the X server late, and under
// a window manager Qt may then take the place of the window manager's frame, not yet placed, for
// the dialog's: its lists open at the screen's corner.
TEST(PreferencesDialog, IsMadeAtItsSizeAndPlaceCentredOverTheMainWindow)
{
    TestSupport::Context context;
    QWidget mainWindow;
    // Smaller than the test's screen, with room around it for the dialog.
    mainWindow.setGeometry(100, 80, 500, 400);
    mainWindow.show();
    // The main window is the parent that the dialog is expected to centre over.
    PreferencesDialog dialog(nullptr, 0, &mainWindow, Qt::Window);
    struct Made : QObject
    {
        QRect geometry;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // WinIdChange arrives when the native window is made, so geometry records the size and
            // place the window was created with.
            if (event->type() == QEvent::WinIdChange)
                geometry = static_cast<QWidget*>(watched)->geometry();
            return false;
        }
    } made;
    dialog.installEventFilter(&made);
    dialog.show();
    ASSERT_TRUE(made.geometry.isValid());
    const auto text = [](const QRect& rect) {
        return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y()).toStdString();
    };
    // Compared as text, so that a failure prints both rectangles.
    EXPECT_EQ(text(made.geometry), text(dialog.geometry())) << "made, and shown";
    // A pixel or two either way for the halving of odd sizes.
    const QPoint offCentre = dialog.geometry().center() - mainWindow.geometry().center();
    EXPECT_LE(std::abs(offCentre.x()), 2);
    EXPECT_LE(std::abs(offCentre.y()), 2);
}

TEST(PreferencesDialog, IsDraggedByItsTopStripOnly)
{
    DialogFixture fixture;
    // Only a press within the top 30 pixels starts a drag.
    fixture.dialog->setProperty("DragAreaHeight", 30);
    fixture.dialog->move(100, 100);
    fixture.dialog->show();
    const auto drag = [&](QPoint from, QPoint by) {
        QWidget& window = *fixture.dialog;
        // Sends the event straight to the dialog with both its local and its screen position;
        // buttons is what is held while the event happens.
        const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, local, window.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    };
    const QPoint start = fixture.dialog->pos();
    // Pressed 10 pixels down, inside the strip, so the dialog moves by the full (40, 25).
    drag(QPoint(50, 10), QPoint(40, 25));
    EXPECT_EQ(fixture.dialog->pos(), start + QPoint(40, 25));
    // Pressed 60 pixels down, below the strip, so the dialog stays at start + (40, 25).
    drag(QPoint(50, 60), QPoint(40, 25));
    EXPECT_EQ(fixture.dialog->pos(), start + QPoint(40, 25)) << "below the strip nothing moves";
}

TEST(PreferencesDialog, EnterAppliesWhereverTheFocusIsButOnCancel)
{
    struct Case
    {
        const char* focus;
        QDialog::DialogCode result;
    };
    const Case cases[] = {
        {"generalSettingsButton", QDialog::Accepted},
        {"comboBoxLanguages", QDialog::Accepted},
        {"checkBoxSendStatistics", QDialog::Accepted},
        {"learnMoreButton", QDialog::Accepted},
        {"acceptButton", QDialog::Accepted},
        {"rejectButton", QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        DialogFixture fixture;
        fixture.dialog->show();
        // The dialog must be the active window for focus and key clicks to reach its widgets.
        QApplication::setActiveWindow(fixture.dialog.get());
        // One change, so that an accepted dialog writes exactly one setting and a rejected dialog
        // writes none.
        fixture.Child<Kaleon::CheckBoxEmu>("checkBoxSendStatistics")->toggle();
        auto* focus = fixture.Child<QWidget>(c.focus);
        focus->setFocus(Qt::TabFocusReason);
        // Return closes the dialog from any control, and it rejects only when the cancel button
        // has the focus.
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(fixture.dialog->isVisible());
        EXPECT_EQ(fixture.dialog->result(), c.result);
        EXPECT_EQ(fixture.context.settings->writes.size(), c.result == QDialog::Accepted ? 1u : 0u);
    }
}

// Whether b comes after a when reading: on a lower line, or further right on the same line.
bool ReadsAfter(const QWidget& dialog, const QWidget* a, const QWidget* b)
{
    // Both rectangles are in the dialog's coordinates. QRect::bottom is top + height - 1, so for a
    // with top 0 and height 20 (bottom 19), a b with top 19 is not on the same line and counts as
    // below.
    const QRect first(a->mapTo(&dialog, QPoint()), a->size());
    const QRect next(b->mapTo(&dialog, QPoint()), b->size());
    const bool sameLine = next.top() < first.bottom() && first.top() < next.bottom();
    // Controls whose rows overlap read left to right; otherwise b must start at or below a's
    // bottom row.
    return sameLine ? next.left() > first.left() : next.top() >= first.bottom();
}

TEST(PreferencesDialog, TabStartsAtTheFirstControlAndReadsThroughEveryControlOnce)
{
    // Page 0 and page 2, the two ids that name pages.
    for (const int page : {0, 2}) {
        SCOPED_TRACE(page);
        DialogFixture fixture(page);
        fixture.dialog->show();
        QApplication::setActiveWindow(fixture.dialog.get());
        // A change, so that Apply takes part too.
        fixture.Child<Kaleon::CheckBoxEmu>("checkBoxSendStatistics")->toggle();
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "nothing has the focus";
        // The focus starts on the general page's button, even when the files page was requested.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("generalSettingsButton"));

        QList<QWidget*> reachable;
        // Every widget that Tab can stop at: it takes tab focus, is visible and enabled, and does
        // not pass its focus on to another widget.
        for (QWidget* widget : fixture.dialog->findChildren<QWidget*>()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
                widget->focusProxy() == nullptr)
                reachable.append(widget);
        }
        QList<QWidget*> visited{QApplication::focusWidget()};
        // One Tab per reachable widget should go round the whole ring once and land back on the
        // first widget.
        for (int step = 0; step < reachable.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        EXPECT_EQ(visited.front(), visited.back()) << "the round ends where it began";
        visited.removeLast();
        for (QWidget* widget : reachable)
            EXPECT_EQ(visited.count(widget), 1) << widget->objectName().toStdString();
        for (const char* name : {"generalSettingsButton", "filesSettingButton", "rejectButton", "acceptButton"})
            EXPECT_TRUE(visited.contains(fixture.Child<QWidget>(name))) << name;
        // Each step of the ring moves forward in reading order, so the focus runs top to bottom
        // and left to right without jumping back.
        for (int i = 1; i < visited.size(); ++i) {
            EXPECT_TRUE(ReadsAfter(*fixture.dialog, visited[i - 1], visited[i]))
                << visited[i - 1]->objectName().toStdString() << " before " << visited[i]->objectName().toStdString();
        }
    }
}

TEST(UsableTempDir, ChecksWithAProbeItRemoves)
{
    // Each path is checked inside a folder of the test's own, which is removed at the end of the
    // test.
    QTemporaryDir root;
    QFile file(root.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* name;
        QString path;
        bool usable;
    };
    // Paths end in a separator, as the files page produces them; "a/b/" does not exist yet and has
    // to be created.
    const Case cases[] = {
        {"existing", root.path() + '/', true},
        {"missing, creatable", root.filePath(QStringLiteral("a/b/")), true},
        {"relative", QStringLiteral("relative/"), false},
        {"a file", root.filePath(QStringLiteral("file/")), false},
        {"below a file", root.filePath(QStringLiteral("file/below/")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Kaleon::IsUsableTempDir(c.path), c.usable);
    }
    // A relative path is refused without creating anything.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative"))) << "nothing made for a relative path";
    // Afterwards only the created "a" and the file are left, and "a/b" is empty, so each probe was
    // removed.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"a", "file"}));
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("a/b"))).isEmpty());
}

} // namespace
