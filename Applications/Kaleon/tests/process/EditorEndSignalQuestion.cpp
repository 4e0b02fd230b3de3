// A request to end (SIGTERM, as at logout) while the photo has unsaved changes takes File >
// Exit's path: the workspace asks, one question at a time. The editor's own program runs
// in-process on a fixture photo; once it shows, the photo is marked changed and the process sends
// itself SIGTERM. The first question is answered Cancel, with a second SIGTERM sent while it is
// up: the editor must stay open and not ask again for it. Then File > Exit asks, with a SIGTERM
// sent under its question: no second question may open over it, and its Cancel keeps the editor
// open. A last SIGTERM is answered Discard: the editor must end cleanly. Exits 0 only when all of
// that happened.

#include "../EditorRun.h"
#include "MainWindow.h"

#include "Kaleon/WorkspaceWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

const QColor kFixtureColour(42, 127, 191);
constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 30000;
// Long enough for the event loop under the question to take the SIGTERM sent under it.
constexpr int kCancelAfterMs = 1000;
// How long the editor must stay open, and unasked, after a Cancel.
constexpr int kStaysOpenMs = 1000;
// The questions answered Cancel, each with a SIGTERM under it: the signal's own and File > Exit's.
constexpr int kCancelled = 2;

enum class Step { WaitForPhoto, WaitForChange, Asked, Kept, Discarding };

Step s_step = Step::WaitForPhoto;
int s_questions = 0;
int s_mostQuestionsShown = 0;
int s_keptFor = 0;
int s_timesKeptOpen = 0;

Kaleon::WorkspaceWindow* Workspace(Kaleon::MainWindow& window)
{
    return dynamic_cast<Kaleon::WorkspaceWindow*>(window.GetWorkspaceWindow());
}

int QuestionsShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return qobject_cast<const QMessageBox*>(window) != nullptr && window->isVisible();
    }));
}

// The workspace's questions: the first two are answered Cancel, with one more SIGTERM while
// each is up; the last Discard.
bool AnswerQuestion()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
        return false;
    if (box->property("answered").toBool())
        return true;
    box->setProperty("answered", true);
    ++s_questions;
    std::fprintf(stderr, "Question %d: %s\n", s_questions, qPrintable(box->text()));
    if (s_questions <= kCancelled) {
        std::raise(SIGTERM);
        QTimer::singleShot(kCancelAfterMs, box, [box] { box->button(QMessageBox::Cancel)->click(); });
    } else {
        box->button(QMessageBox::Discard)->click();
    }
    return true;
}

// After a Cancel: the editor stays open with no other question; then File > Exit asks, or, after
// its question, a SIGTERM once more.
void StayOpen(Kaleon::MainWindow* window)
{
    s_keptFor += kPollMs;
    if (s_questions != s_timesKeptOpen + 1 || window == nullptr || !window->isVisible()) {
        std::fprintf(stderr, "After Cancel: %d questions, the window %s\n", s_questions,
                     window != nullptr && window->isVisible() ? "shows" : "is gone");
        QApplication::exit(3);
        return;
    }
    if (s_keptFor < kStaysOpenMs)
        return;
    s_keptFor = 0;
    if (++s_timesKeptOpen < kCancelled) {
        // Queued: the question turns its loop under this poll's timer, which would not fire again.
        auto* exitAction = window->findChild<QAction*>(QStringLiteral("actionExit"));
        if (exitAction == nullptr) {
            std::fprintf(stderr, "No File > Exit\n");
            QApplication::exit(3);
            return;
        }
        QTimer::singleShot(0, exitAction, &QAction::trigger);
        s_step = Step::Asked;
    } else {
        s_step = Step::Discarding;
        std::raise(SIGTERM);
    }
}

void Advance()
{
    s_mostQuestionsShown = std::max(s_mostQuestionsShown, QuestionsShown());
    if (AnswerQuestion())
        return;
    Kaleon::MainWindow* window = ShellTestSupport::FindMainWindow();
    switch (s_step) {
    case Step::WaitForPhoto:
        if (ShellTestSupport::ShowingColour(kFixtureColour) != nullptr && Workspace(*window) != nullptr) {
            Workspace(*window)->OnChangeToSave({});
            s_step = Step::WaitForChange;
        }
        return;
    case Step::WaitForChange:
        if (Workspace(*window)->HasUnsavedChanges()) {
            s_step = Step::Asked;
            std::raise(SIGTERM);
        }
        return;
    case Step::Asked:
        if (s_questions == s_timesKeptOpen + 1)
            s_step = Step::Kept;
        return;
    case Step::Kept:
        StayOpen(window);
        return;
    case Step::Discarding:
        return;
    }
}

void Watch()
{
    static int waited = 0;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [] {
        waited += kPollMs;
        Advance();
        if (waited > kGiveUpMs) {
            std::fprintf(stderr, "Given up at step %d after %d questions\n", static_cast<int>(s_step), s_questions);
            QApplication::exit(3);
        }
    });
    poll->start(kPollMs);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

int main(int, char** argv)
{
    // A profile of its own, an offline network and a fixture photo of a known colour.
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    const int result = ShellTestSupport::RunEditorOffline(profile, ShellTestSupport::FlatPhoto(kFixtureColour), argv[0]);
    if (result != 0)
        return result;
    if (s_timesKeptOpen != kCancelled || s_questions != kCancelled + 1 || s_mostQuestionsShown != 1) {
        std::fprintf(stderr, "Kept open after Cancel: %d of %d times; questions: %d of %d, at most %d shown at once\n",
                     s_timesKeptOpen, kCancelled, s_questions, kCancelled + 1, s_mostQuestionsShown);
        return 4;
    }
    return 0;
}
