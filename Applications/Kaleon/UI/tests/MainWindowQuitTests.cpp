// Quitting while a save runs: File > Exit and the close button finish it first, saying so, and
// quit once it is written; asked again meanwhile, the window goes at once. Each test quits the
// process's windows for good: CTest runs each in a process of its own (RUN_ALONE).

#include "MainWindow.h"
#include "MainWindowTestSupport.h"

#include "../../../../Platform/KaleonWorkspace/tests/DialogAnswer.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

class MainWindowQuitTest : public ::testing::Test
{
protected:
    static Kaleon::WorkspaceWindow& Workspace(Kaleon::MainWindow& window)
    {
        return static_cast<Kaleon::WorkspaceWindow&>(*window.GetWorkspaceWindow());
    }

    // What the window says while it waits to end; empty when it says nothing.
    static QString Said(const Kaleon::MainWindow& window)
    {
        const auto* label = window.findChild<QLabel*>(QStringLiteral("finishingLabel"));
        return label != nullptr && label->isVisible() ? label->text() : QString();
    }

    // A shown window with a photo, whose save to saved is under way: its result cannot have come,
    // as the event loop has not run since.
    std::unique_ptr<Kaleon::MainWindow> SavingWindow() { return SavingWindow(m_saved); }
    std::unique_ptr<Kaleon::MainWindow> SavingWindow(const QString& saved)
    {
        auto window = std::make_unique<Kaleon::MainWindow>(nullptr);
        window->show();
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        EXPECT_TRUE(photo.save(m_folder.filePath("photo.png")));
        EXPECT_EQ(Workspace(*window).OpenFile(m_folder.filePath("photo.png")), QString());
        Workspace(*window).BeginSave(saved);
        EXPECT_TRUE(Workspace(*window).IsSavingOrPrinting());
        return window;
    }

    TestSupport::WindowEnvironment m_environment;
    QTemporaryDir m_folder;
    const QString m_saved = m_folder.filePath(QStringLiteral("saved.jpg"));
};

TEST_F(MainWindowQuitTest, FileExitFinishesTheSaveUnderWaySayingSoAndThenQuits)
{
    auto window = SavingWindow();
    window->findChild<QAction*>(QStringLiteral("actionExit"))->trigger();
    EXPECT_TRUE(window->isVisible()) << "the window went before the save was done";
    EXPECT_TRUE(Said(*window).startsWith(QStringLiteral("Finishing the save"))) << Said(*window).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window->isVisible(); }, 60000)) << "it never quit";
    EXPECT_FALSE(Workspace(*window).IsSavingOrPrinting());
    EXPECT_EQ(QImage(m_saved).size(), QSize(320, 240)) << "the save was not written";
}

TEST_F(MainWindowQuitTest, TheCloseButtonFinishesTheSaveUnderWayButNotWhenAskedAgain)
{
    auto window = SavingWindow();
    EXPECT_FALSE(window->close()) << "the window went before the save was done";
    EXPECT_FALSE(Said(*window).isEmpty());
    // Asked again, the window goes; the workspace's end gives the save its bound.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowQuitTest, FileExitWaitsForTheBoxTellingTheSaveFailedBeforeItQuits)
{
    // No such folder: the save fails once it runs, and a box says so.
    auto window = SavingWindow(m_folder.filePath(QStringLiteral("gone/saved.jpg")));
    QString told;
    // Answered from the event loop, as a person answers it later: the box and the window must
    // still be there then.
    std::optional<bool> bothThere;
    TestSupport::DialogAnswers answers({[&](QDialog& box) {
        QTimer::singleShot(0, &box, [&] {
            bothThere = box.isVisible() && window->isVisible();
            TestSupport::DialogAnswers::Press(QMessageBox::Ok, &told)(box);
        });
    }});
    window->findChild<QAction*>(QStringLiteral("actionExit"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window->isVisible(); }, 60000)) << "it never quit";
    EXPECT_EQ(bothThere, std::optional<bool>(true)) << "the quit went on under the box telling the failure";
    EXPECT_TRUE(told.contains(QStringLiteral("cannot be saved"))) << told.toStdString();
}

} // namespace
