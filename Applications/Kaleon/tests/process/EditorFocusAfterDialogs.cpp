// The keyboard comes back to the main window after every dialog and box the editor shows, under
// a window manager (openbox) on a virtual X display. Each row opens a dialog by its shortcut
// (or its menu command where it has none) and answers it as a person would, twice: with the
// window manager at its own pace, and busy (stopped) as the last answer is given. The shortcut
// that opens the next dialog, typed through the X server's test extension to whichever window
// has the keyboard, must act. The editor's own program runs in-process in a child run of this
// program, which reports on its standard output what each shortcut did. The rows are skipped,
// with the reason, without openbox or when it did not frame the main window within 5 s.

#include "../EditorRun.h"
#include "MainWindow.h"
#include "ReportingChild.h"
#include "XInput.h"
#include "XScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>

namespace {

const QColor kFixtureColour(42, 127, 191);
constexpr int kPollMs = 50;
// How long the window manager has to frame the main window once it is exposed.
constexpr int kFrameBoundMs = 5000;
// How long the keyboard may take to come back to the main window once a dialog has gone; a
// shortcut is typed then in any case.
constexpr int kFocusBoundMs = 15000;
// How long a shortcut typed, or a command given, may take to act, and a dialog to show.
constexpr int kActBoundMs = 15000;
// A child run: the editor's start, some twenty dialogs and its end, sanitised on a loaded machine.
constexpr int kChildTimeoutMs = 400000;

// Key symbols of the X protocol.
constexpr xcb_keysym_t kControl = 0xffe3;
constexpr xcb_keysym_t kShift = 0xffe1;
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kEscape = 0xff1b;

// Where point of widget is on the screen, in the X server's pixels.
QPoint OnTheScreen(const QWidget& widget, const QPoint& point)
{
    return (QPointF(widget.mapToGlobal(point)) * widget.devicePixelRatioF()).toPoint();
}

// An answer to a dialog or box that came up, given as a person gives it, through the X server
// (input), or without it (null): the button pressed, the dialog accepted or rejected in-process.
// pace: the pace of the row's run (kPaces).
using Answer = std::function<bool(QWidget& modal, const TestSupport::XInput* input, const QString& pace)>;

// Clicks a standard button of a message box.
Answer Press(QMessageBox::StandardButton button)
{
    return [button](QWidget& modal, const TestSupport::XInput* input, const QString&) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QAbstractButton* pressed = box != nullptr ? box->button(button) : nullptr;
        if (pressed == nullptr)
            return false;
        if (input != nullptr)
            input->Click(OnTheScreen(*pressed, pressed->rect().center()));
        else
            pressed->click();
        return true;
    };
}

// Puts name (%1: the pace) in a file dialog's name field and presses Return.
Answer Name(const char* name)
{
    return [name](QWidget& modal, const TestSupport::XInput* input, const QString& pace) {
        auto* field = qobject_cast<QFileDialog*>(&modal) != nullptr
                          ? modal.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                          : nullptr;
        if (field == nullptr)
            return false;
        field->setText(QString::fromLatin1(name).replace(QLatin1String("%1"), pace));
        if (input != nullptr)
            return input->Type({kReturn});
        // Queued: a question asked in the accept turns its own loop.
        QTimer::singleShot(0, &modal, [&modal] { static_cast<QDialog&>(modal).accept(); });
        return true;
    };
}

Answer Escape()
{
    return [](QWidget& modal, const TestSupport::XInput* input, const QString&) {
        if (input != nullptr)
            return input->Type({kEscape});
        static_cast<QDialog&>(modal).reject();
        return true;
    };
}

struct Row
{
    const char* name;
    // The command that opens the dialog, and its shortcut; none: the command is given.
    const char* action;
    std::vector<xcb_keysym_t> keys;
    // One for each dialog or box that comes up, in turn.
    std::vector<Answer> answers;
};

// Each row runs twice: with the window manager at its own pace, and with it busy as the last
// answer is given, so that it takes in what became of the windows only once they have all gone
// (the answer is then given in-process). Which of its ways a window manager takes depends on
// that pace; the keyboard must come back either way.
const char* const kPaces[] = {"atItsPace", "busy"};

const std::vector<xcb_keysym_t> kOpenKeys{kControl, 'o'};
const std::vector<xcb_keysym_t> kSaveAsKeys{kControl, kShift, 's'};

// In the profile's folder, beside the fixture photo: a file to be replaced, and a cut photo.
const char* const kTaken = "taken.png";
const char* const kCut = "cut.png";

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows{
        {"openCancelled", "actionOpen", kOpenKeys, {Escape()}},
        {"saveAsCancelled", "actionSave_as", kSaveAsKeys, {Escape()}},
        {"replaceAnsweredNo", "actionSave_as", kSaveAsKeys, {Name(kTaken), Press(QMessageBox::No), Escape()}},
        {"replaceAnsweredYes", "actionSave_as", kSaveAsKeys, {Name(kTaken), Press(QMessageBox::Yes)}},
        {"saveAsANewFile", "actionSave_as", kSaveAsKeys, {Name("new-%1.png")}},
        {"openRefusedInABox", "actionOpen", kOpenKeys, {Name(kCut), Press(QMessageBox::Ok)}},
        {"preferencesClosed", "actionPreferences", {kControl, ','}, {Escape()}},
        {"fileInformation", "actionFile_information", {kControl, 'i'}, {Press(QMessageBox::Ok)}},
        {"printCancelled", "actionPrint", {kControl, 'p'}, {Escape()}},
        {"about", "actionAbout", {}, {Press(QMessageBox::Ok)}},
        {"upload", "actionShare", {}, {Press(QMessageBox::Ok)}},
    };
    return rows;
}

// What tells of the keyboard where the next row has no shortcut, and after the last row.
const Row& Check()
{
    static const Row row{"check", "actionOpen", kOpenKeys, {Escape()}};
    return row;
}

// ---- the child run: the editor in-process, driven by a poll of its windows

using ShellTestSupport::Report;

bool Exposed(const QWidget* window)
{
    return window != nullptr && window->isVisible() && window->windowHandle() != nullptr &&
           window->windowHandle()->isExposed();
}

// The dialog or box up, once it is on the screen.
QWidget* ModalUp()
{
    QWidget* modal = QApplication::activeModalWidget();
    return Exposed(modal) ? modal : nullptr;
}

enum class Step { Expose, Frame, Photo, Ready, Acting, Answering, Done };

// Sees a shortcut reach the command it is watching: before the command runs its dialog.
class ShortcutWatch : public QObject
{
public:
    void Watch(QAction* action)
    {
        if (m_action)
            m_action->removeEventFilter(this);
        m_action = action;
        m_seen = false;
        action->installEventFilter(this);
    }
    bool Seen() const { return m_seen; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut)
            m_seen = true;
        return false;
    }

private:
    QPointer<QAction> m_action;
    bool m_seen = false;
};

struct Child
{
    Step step = Step::Expose;
    QElapsedTimer clock;
    std::size_t row = 0;
    int time = 0;
    std::size_t answered = 0;
    QPointer<QWidget> lastAnswered;
    // What the shortcut typed next tells of: the keyboard after it.
    QString after = QStringLiteral("start");
    // Whether the check runs (before a row without a shortcut, or after the last), and whether it
    // ran before this row.
    bool checking = false;
    bool checked = false;
    ShortcutWatch shortcut;
    TestSupport::XInput input;
    // The window manager's process, and whether the run has stopped it.
    pid_t manager = 0;
    bool managerStopped = false;
    // The X windows of the dialogs answered in the row.
    std::vector<WId> answeredWindows;
};
std::unique_ptr<Child> s_child;

const Row& CurrentRow(const Child& child)
{
    return child.checking || child.row >= Rows().size() ? Check() : Rows()[child.row];
}

void Fail(const QString& what)
{
    if (std::exchange(s_child->managerStopped, false))
        ::kill(s_child->manager, SIGCONT);
    Report(QStringLiteral("error"), what);
    QApplication::exit(3);
}

QAction* Command(Kaleon::MainWindow& window, const Row& row)
{
    return window.findChild<QAction*>(QLatin1String(row.action));
}

void Open(Child& child, Kaleon::MainWindow& window)
{
    const Row& row = CurrentRow(child);
    QAction* action = Command(window, row);
    if (action == nullptr)
        return Fail(QStringLiteral("no command %1").arg(QLatin1String(row.action)));
    child.clock.start();
    if (!row.keys.empty()) {
        child.shortcut.Watch(action);
        child.step = Step::Acting;
        if (!child.input.Type(row.keys))
            Fail(QStringLiteral("a key of %1 is not on the keyboard").arg(QLatin1String(row.name)));
        return;
    }
    // Queued: the dialog turns its own loop, under which this poll's timer would not fire again.
    QTimer::singleShot(0, action, &QAction::trigger);
    child.answered = 0;
    child.lastAnswered.clear();
    child.answeredWindows.clear();
    child.step = Step::Answering;
}

void Advance(Child& child)
{
    Kaleon::MainWindow* window = ShellTestSupport::FindMainWindow();
    switch (child.step) {
    case Step::Expose:
        if (Exposed(window)) {
            child.clock.start();
            child.step = Step::Frame;
        }
        return;
    case Step::Frame: {
        const QSize frame = window->frameGeometry().size() - window->size();
        if (frame.width() >= 0 && frame.height() > 0) {
            child.step = Step::Photo;
        } else if (child.clock.elapsed() > kFrameBoundMs) {
            Report(QStringLiteral("skip"),
                   QStringLiteral("the window manager did not frame the main window within 5 s"));
            child.step = Step::Done;
            ShellTestSupport::CloseMainWindow(*window);
        }
        return;
    }
    case Step::Photo:
        if (ShellTestSupport::ShowingColour(kFixtureColour) == nullptr)
            return;
        TestSupport::Awaiting("the dialogs to come and go", ShellTestSupport::kShowBoundS * 3);
        child.clock.start();
        child.step = Step::Ready;
        return;
    case Step::Ready:
        // As a person types the next shortcut once the window shows it has the keyboard, or a
        // while later when it never does.
        if (QApplication::activeModalWidget() != nullptr)
            return;
        if ((!window->isActiveWindow() || !child.input.Reaches(window->winId())) &&
            child.clock.elapsed() < kFocusBoundMs)
            return;
        child.checking = !child.checked && child.row < Rows().size() && Rows()[child.row].keys.empty();
        Open(child, *window);
        return;
    case Step::Acting: {
        if (!child.shortcut.Seen() && child.clock.elapsed() < kActBoundMs)
            return;
        Report(QStringLiteral("after.") + child.after,
               child.shortcut.Seen() ? QStringLiteral("acted") : QStringLiteral("nothing"));
        // The command is given, so that the rows after this one are tried all the same.
        if (!child.shortcut.Seen())
            QTimer::singleShot(0, Command(*window, CurrentRow(child)), &QAction::trigger);
        child.answered = 0;
        child.lastAnswered.clear();
        child.answeredWindows.clear();
        child.clock.start();
        child.step = Step::Answering;
        return;
    }
    case Step::Answering: {
        const Row& row = CurrentRow(child);
        if (child.answered < row.answers.size()) {
            QWidget* modal = ModalUp();
            if (modal == nullptr || modal == child.lastAnswered) {
                if (child.clock.elapsed() > kActBoundMs)
                    Fail(QStringLiteral("%1: dialog %2 never came up")
                             .arg(QLatin1String(row.name))
                             .arg(child.answered + 1));
                return;
            }
            // A person answers once the dialog has the keyboard, or a while later.
            if (!modal->isActiveWindow() && child.clock.elapsed() < kFocusBoundMs)
                return;
            child.lastAnswered = modal;
            child.answeredWindows.push_back(modal->winId());
            const bool last = child.answered + 1 == row.answers.size();
            if (last && child.time == 1 && !child.checking) {
                child.managerStopped = true;
                ::kill(child.manager, SIGSTOP);
            }
            if (!row.answers[child.answered++](*modal, child.managerStopped ? nullptr : &child.input,
                                               QLatin1String(kPaces[child.time])))
                return Fail(QStringLiteral("%1: dialog %2 cannot be answered")
                                .arg(QLatin1String(row.name))
                                .arg(child.answered));
            child.clock.start();
            return;
        }
        if (QApplication::activeModalWidget() != nullptr) {
            if (child.clock.elapsed() > kActBoundMs)
                Fail(QStringLiteral("%1: a dialog stayed after its answer").arg(QLatin1String(row.name)));
            return;
        }
        // The stopped window manager goes on once the X server has the windows gone.
        if (child.managerStopped) {
            for (const WId answered : child.answeredWindows) {
                if (child.input.Mapped(answered))
                    return;
            }
            child.managerStopped = false;
            ::kill(child.manager, SIGCONT);
        }
        if (child.row >= Rows().size()) {
            child.step = Step::Done;
            ShellTestSupport::CloseMainWindow(*window);
            return;
        }
        child.clock.start();
        child.step = Step::Ready;
        // The row comes after its check.
        if (std::exchange(child.checking, false)) {
            child.checked = true;
            return;
        }
        child.checked = false;
        child.after = QStringLiteral("%1.%2").arg(QLatin1String(row.name), QLatin1String(kPaces[child.time]));
        if (++child.time == int(std::size(kPaces))) {
            child.time = 0;
            ++child.row;
        }
        return;
    }
    case Step::Done:
        return;
    }
}

void Watch()
{
    if (!s_child)
        return;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [] { Advance(*s_child); });
    poll->start(kPollMs);
}

QByteArray PhotoBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ShellTestSupport::FlatPhoto(kFixtureColour).save(&buffer, "png");
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The child run: argv is the program, "--editor" and the window manager's process id.
int RunChild(char** argv)
{
    s_child = std::make_unique<Child>();
    s_child->manager = pid_t(std::atoll(argv[2]));
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    const QByteArray photo = PhotoBytes();
    const std::string fixture = profile.Path("fixture.png").toStdString();
    if (!WriteFile(profile.Path("offline"), "offline\n") || !WriteFile(QString::fromStdString(fixture), photo) ||
        !WriteFile(profile.Path(kTaken), photo) || !WriteFile(profile.Path(kCut), photo.left(photo.size() / 2)))
        return 2;

    std::string offlineOption = "--offline-emulation-file=" + profile.Path("offline").toStdString();
    std::vector<char*> arguments{argv[0], offlineOption.data(), const_cast<char*>(fixture.c_str()), nullptr};
    TestSupport::Awaiting("the main window to show the photo", ShellTestSupport::kShowBoundS);
    return ShellTestSupport::Ended(Kaleon::Main(static_cast<int>(arguments.size()) - 1, arguments.data()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

namespace {

// ---- the tests: one child run for every row, under one window manager

// The child's run, made by the first row that needs it; null with why in skip when it is not made.
const ShellTestSupport::ChildRun* TheRun(std::string& skip)
{
    static std::unique_ptr<ShellTestSupport::ChildRun> run;
    const TestSupport::WindowManager& manager = TestSupport::RunWindowManager::Get();
    skip = manager.Missing();
    if (!skip.empty())
        return nullptr;
    if (!run)
        run = std::make_unique<ShellTestSupport::ChildRun>(
            ShellTestSupport::RunChildProcess({QString::number(manager.Pid())}, kChildTimeoutMs));
    skip = run->reported.value(QStringLiteral("skip")).toStdString();
    return skip.empty() ? run.get() : nullptr;
}

struct Case
{
    std::string name;
    // Whether the row ran at both paces (the start has none).
    bool paced;
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases{{"start", false}};
    for (const Row& row : Rows())
        cases.push_back({row.name, true});
    return cases;
}

class EditorFocusAfterDialogs : public testing::TestWithParam<Case>
{
};

TEST_P(EditorFocusAfterDialogs, TheNextShortcutActs)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    std::string skip;
    const ShellTestSupport::ChildRun* run = TheRun(skip);
    if (run == nullptr)
        GTEST_SKIP() << skip;
    ASSERT_TRUE(run->finished) << "the editor's run did not end:\n" << run->log.toStdString();
    ASSERT_EQ(0, run->exitCode) << run->reported.value(QStringLiteral("error")).toStdString() << "\n"
                                << run->log.toStdString();
    const Case& row = GetParam();
    const QString name = QString::fromStdString(row.name);
    if (!row.paced) {
        EXPECT_EQ(run->reported.value(QStringLiteral("after.") + name).toStdString(), "acted");
        return;
    }
    for (const char* pace : kPaces) {
        EXPECT_EQ(run->reported.value(QStringLiteral("after.%1.%2").arg(name, QLatin1String(pace))).toStdString(),
                  "acted")
            << "the window manager " << pace << ": the keyboard did not come back to the main window";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EditorFocusAfterDialogs, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--editor") == 0)
        return RunChild(argv);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
