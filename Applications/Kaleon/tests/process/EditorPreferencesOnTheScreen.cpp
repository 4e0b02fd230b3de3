// The editor under a window manager (openbox) on a virtual X display, with a photo named at the
// start that was refused (cut at half) or shown: the title names the photo shown and nothing
// else, and in Preferences (Ctrl+,) a click on the Interface language box opens its list under
// the box, inside the dialog, where the X server has the dialog. Each row runs the editor's own
// program in-process in a child run of this program, which reports what it saw on its standard
// output and saves a picture of the screen with the list open; the rows are skipped, with the
// reason, without openbox or when it did not frame the main window within 5 s.

#include "../EditorRun.h"
#include "MainWindow.h"
#include "ReportingChild.h"
#include "XScreen.h"

#include "App/ICustomizationManager.h"
#include "Application.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const QColor kFixtureColour(42, 127, 191);
constexpr int kPollMs = 50;
// How long the window manager has to frame the main window once it is exposed.
constexpr int kFrameBoundMs = 5000;
// A person's pause before the next click: a window shown or moved has settled by then.
constexpr int kSettleMs = 1000;
// A child run: the editor's start, two windows and its end, sanitised on a loaded machine.
constexpr int kChildTimeoutMs = 240000;

// ---- the child run: the editor in-process, driven by a poll of its windows

using ShellTestSupport::Report;

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

enum class Step { Expose, Frame, Photo, Activate, Dialog, List, Close, Done };

struct Child
{
    bool refused = false;
    QString shot;
    Step step = Step::Expose;
    QElapsedTimer clock;
    QPointer<QDialog> dialog;
    QPointer<QComboBox> languages;
};
std::unique_ptr<Child> s_child;

QDialog* OpenDialog(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->objectName() == QLatin1String(name) && dialog->isVisible() &&
            dialog->windowHandle() != nullptr && dialog->windowHandle()->isExposed())
            return dialog;
    }
    return nullptr;
}

// Whether the start's photo has come to the state of the row: refused, with the workspace's
// notice saying why, or on the screen.
bool PhotoSettled(Kaleon::MainWindow& window, bool refused)
{
    if (!refused)
        return ShellTestSupport::ShowingColour(kFixtureColour) != nullptr;
    const auto* notice = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
    return notice != nullptr && notice->isVisible() && !notice->text().isEmpty();
}

// Where the X server has the dialog, the box and the list, and Qt's own idea of the dialog; a
// picture of the whole screen.
// A rectangle of widget's window in the X server's pixels, which are Qt's at the screen's scale
// (it follows the screen's dots per inch); origin: the window's corner as the X server has it.
QRect InDevicePixels(const QWidget& window, const QPoint& origin, const QRect& rect)
{
    const qreal scale = window.devicePixelRatioF();
    return QRect(origin + (QRectF(rect).topLeft() * scale).toPoint(), (QRectF(rect).size() * scale).toSize());
}

// Where the X server has the dialog, the box and the list, and Qt's own idea of the dialog; a
// picture of the whole screen.
void ReportPlaces(const QDialog& dialog, const QComboBox& box, const QWidget& list, const QString& shot)
{
    const TestSupport::XServer server;
    const QPoint origin = server.Origin(dialog.winId());
    Report("dialog", Describe(InDevicePixels(dialog, origin, dialog.rect())));
    Report("dialogAsQtHasIt", Describe(dialog.geometry()));
    Report("box", Describe(InDevicePixels(dialog, origin, QRect(box.mapTo(&dialog, QPoint()), box.size()))));
    Report("list", Describe(InDevicePixels(list, server.Origin(list.winId()), list.rect())));
    QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
}

// Reports a change to the dialog's geometry that Qt makes between making its window and showing
// it. The X server tells of it late, maybe after a window manager has put the dialog into a frame
// not yet placed: Qt would then take that frame's passing place for the dialog's. Whether that
// happens depends on timing; a change made then is the fault whatever the timing.
class MadeAt : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr || dialog->objectName() != QLatin1String("PreferencesDialog"))
            return false;
        if (event->type() == QEvent::WinIdChange) {
            m_made = dialog->geometry();
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !event->spontaneous() &&
                   m_made.isValid() && dialog->windowHandle() != nullptr && !dialog->windowHandle()->isExposed() &&
                   dialog->geometry() != m_made) {
            Report("changedBeforeShown", Describe(m_made) + QStringLiteral(" to ") + Describe(dialog->geometry()));
            m_made = QRect();
        }
        return false;
    }

private:
    QRect m_made;
};

void Advance(Child& child)
{
    Kaleon::MainWindow* window = ShellTestSupport::FindMainWindow();
    switch (child.step) {
    case Step::Expose:
        if (window != nullptr && window->windowHandle() != nullptr && window->windowHandle()->isExposed()) {
            child.clock.start();
            child.step = Step::Frame;
        }
        return;
    case Step::Frame: {
        const QSize frame = window->frameGeometry().size() - window->size();
        if (frame.width() >= 0 && frame.height() > 0) {
            child.step = Step::Photo;
        } else if (child.clock.elapsed() > kFrameBoundMs) {
            Report("skip", QStringLiteral("the window manager did not frame the main window within 5 s"));
            child.step = Step::Done;
            ShellTestSupport::CloseMainWindow(*window);
        }
        return;
    }
    case Step::Photo:
        if (!PhotoSettled(*window, child.refused))
            return;
        Report("title", window->windowTitle());
        Report("name", QString::fromStdString(static_cast<App::Application*>(qApp)
                                                  ->GetCustomizationManager()
                                                  ->GetApplicationTitle()));
        TestSupport::Awaiting("the main window to take the keyboard", ShellTestSupport::kShowBoundS);
        window->activateWindow();
        child.step = Step::Activate;
        return;
    case Step::Activate:
        // The shortcut reaches the active window only.
        if (!window->isActiveWindow())
            return;
        TestSupport::Awaiting("the preferences dialog to show over the main window", ShellTestSupport::kShowBoundS);
        // Queued: the dialog turns its own loop, under which this poll's timer would not fire again.
        QTimer::singleShot(0, window, [window] { QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier); });
        child.step = Step::Dialog;
        child.clock.invalidate();
        return;
    case Step::Dialog:
        child.dialog = OpenDialog("PreferencesDialog");
        if (child.dialog == nullptr)
            return;
        if (!child.clock.isValid())
            child.clock.start();
        if (child.clock.elapsed() < kSettleMs)
            return;
        child.languages = child.dialog->findChild<QComboBox*>(QStringLiteral("comboBoxLanguages"));
        if (child.languages == nullptr) {
            Report("error", QStringLiteral("the dialog has no language box"));
            QApplication::exit(3);
            return;
        }
        TestSupport::Awaiting("the language list to open", ShellTestSupport::kShowBoundS);
        QTest::mouseClick(child.languages, Qt::LeftButton);
        child.step = Step::List;
        child.clock.invalidate();
        return;
    case Step::List: {
        QWidget* list = child.languages != nullptr ? child.languages->view()->window() : nullptr;
        if (list == nullptr || !list->isVisible() || list->windowHandle() == nullptr ||
            !list->windowHandle()->isExposed())
            return;
        if (!child.clock.isValid())
            child.clock.start();
        if (child.clock.elapsed() < kSettleMs)
            return;
        ReportPlaces(*child.dialog, *child.languages, *list, child.shot);
        child.languages->hidePopup();
        child.dialog->reject();
        child.step = Step::Close;
        return;
    }
    case Step::Close:
        if (OpenDialog("PreferencesDialog") != nullptr)
            return;
        child.step = Step::Done;
        ShellTestSupport::CloseMainWindow(*window);
        return;
    case Step::Done:
        return;
    }
}

void Watch()
{
    if (!s_child)
        return;
    qApp->installEventFilter(new MadeAt(qApp));
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [] { Advance(*s_child); });
    poll->start(kPollMs);
}

// The photo of the row as its file holds it: whole, or its first half only.
QByteArray PhotoBytes(const char* format, bool cut)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ShellTestSupport::FlatPhoto(kFixtureColour).save(&buffer, format);
    return cut ? bytes.left(bytes.size() / 2) : bytes;
}

// The child run: argv is the program, "--editor", the photo's format ("png", "jpg"), "cut" or
// "whole", and where the picture of the screen goes.
int RunChild(char** argv)
{
    s_child = std::make_unique<Child>();
    s_child->refused = std::strcmp(argv[3], "cut") == 0;
    s_child->shot = QString::fromLocal8Bit(argv[4]);
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    QFile offline(profile.Path("offline"));
    const std::string photo = profile.Path(("fixture." + std::string(argv[2])).c_str()).toStdString();
    QFile photoFile(QString::fromStdString(photo));
    if (!offline.open(QIODevice::WriteOnly) || offline.write("offline\n") < 0 ||
        !photoFile.open(QIODevice::WriteOnly) || photoFile.write(PhotoBytes(argv[2], s_child->refused)) < 0)
        return 2;
    offline.close();
    photoFile.close();

    std::string offlineOption = "--offline-emulation-file=" + profile.Path("offline").toStdString();
    std::vector<char*> arguments{argv[0], offlineOption.data(), const_cast<char*>(photo.c_str()), nullptr};
    TestSupport::Awaiting("the main window to show with the photo shown or refused", ShellTestSupport::kShowBoundS);
    return ShellTestSupport::Ended(Kaleon::Main(static_cast<int>(arguments.size()) - 1, arguments.data()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

namespace {

// ---- the tests: one child run a row, under one window manager for the whole run

QRect Rect(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return parts.size() == 4 ? QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()) : QRect();
}

struct PhotoCase
{
    const char* name;
    const char* format;
    bool cut;
};

void PrintTo(const PhotoCase& row, std::ostream* out)
{
    *out << row.name;
}

class EditorPreferencesOnTheScreen : public testing::TestWithParam<PhotoCase>
{
};

TEST_P(EditorPreferencesOnTheScreen, TheLanguageListOpensUnderItsBoxAndTheTitleNamesOnlyAShownPhoto)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const TestSupport::WindowManager& manager = TestSupport::RunWindowManager::Get();
    if (!manager.Missing().empty())
        GTEST_SKIP() << manager.Missing();
    const PhotoCase& row = GetParam();
    const QString shot = QStringLiteral("language-list-%1.png").arg(QLatin1String(row.name));
    const ShellTestSupport::ChildRun run = ShellTestSupport::RunChildProcess(
        {QLatin1String(row.format), row.cut ? QStringLiteral("cut") : QStringLiteral("whole"), shot}, kChildTimeoutMs);
    if (run.reported.contains(QStringLiteral("skip")))
        GTEST_SKIP() << run.reported.value(QStringLiteral("skip")).toStdString();
    ASSERT_TRUE(run.finished) << "the editor's run did not end:\n" << run.log.toStdString();
    ASSERT_EQ(0, run.exitCode) << run.reported.value(QStringLiteral("error")).toStdString() << "\n"
                               << run.log.toStdString();

    const QString name = run.reported.value(QStringLiteral("name"));
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ((row.cut ? name : name + QStringLiteral(" \u2013 fixture.") + QLatin1String(row.format)).toStdString(),
              run.reported.value(QStringLiteral("title")).toStdString());

    const QRect dialog = Rect(run.reported.value(QStringLiteral("dialog")));
    const QRect box = Rect(run.reported.value(QStringLiteral("box")));
    const QRect list = Rect(run.reported.value(QStringLiteral("list")));
    SCOPED_TRACE("dialog " + run.reported.value(QStringLiteral("dialog")).toStdString() + " (as Qt has it " +
                 run.reported.value(QStringLiteral("dialogAsQtHasIt")).toStdString() + "), box " +
                 run.reported.value(QStringLiteral("box")).toStdString() + ", list " +
                 run.reported.value(QStringLiteral("list")).toStdString() + ", screen " + shot.toStdString());
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_FALSE(box.isEmpty());
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(dialog.contains(list.topLeft())) << "the list opened away from the dialog";
    // Under the box: at its left edge, from its bottom edge down (a pixel either way for the
    // rounding to the screen's scale).
    EXPECT_NEAR(box.left(), list.left(), 1);
    EXPECT_NEAR(box.bottom() + 1, list.top(), 1);
    EXPECT_FALSE(run.reported.contains(QStringLiteral("changedBeforeShown")))
        << "Qt moved or resized the dialog between making its window and showing it: "
        << run.reported.value(QStringLiteral("changedBeforeShown")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Photos, EditorPreferencesOnTheScreen,
                         testing::Values(PhotoCase{"pngCutAtHalf", "png", true},
                                         PhotoCase{"jpegCutAtHalf", "jpg", true},
                                         PhotoCase{"pngShown", "png", false}),
                         [](const testing::TestParamInfo<PhotoCase>& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--editor") == 0)
        return RunChild(argv);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
