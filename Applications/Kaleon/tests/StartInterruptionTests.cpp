// A request to end made while the editor starts closes the start's modal boxes unanswered, as
// their Cancel or No would: those open at the request and those that open after it.

#include "StartInterruption.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What a box still open long after the request answers: no row expects it.
constexpr int kUnanswered = 4242;
constexpr int kFallbackMs = 5000;

std::unique_ptr<QDialog> MessageBox(QMessageBox::StandardButtons buttons)
{
    return std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Text"),
                                         buttons);
}

struct BoxCase
{
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    int answer;
};

const BoxCase kBoxes[] = {
    {"question_answers_cancel", [] { return MessageBox(QMessageBox::Ok | QMessageBox::Cancel); }, QMessageBox::Cancel},
    {"yes_no_answers_no", [] { return MessageBox(QMessageBox::Yes | QMessageBox::No); }, QMessageBox::No},
    {"information_answers_its_only_button", [] { return MessageBox(QMessageBox::Ok); }, QMessageBox::Ok},
    {"dialog_is_rejected", [] { return std::make_unique<QDialog>(); }, QDialog::Rejected},
    {"box_without_an_escape_is_rejected",
     [] {
         auto box = std::make_unique<QMessageBox>();
         box->addButton(QStringLiteral("One"), QMessageBox::AcceptRole);
         box->addButton(QStringLiteral("Two"), QMessageBox::AcceptRole);
         return std::unique_ptr<QDialog>(std::move(box));
     },
     QDialog::Rejected},
};

// Opens the box modally, the request made once it is open or before it opens.
int Exec(QDialog& box, Kaleon::StartInterruption& start, bool requestWhileOpen)
{
    if (requestWhileOpen)
        QTimer::singleShot(0, &box, [&start] { start.Request(); });
    else
        start.Request();
    QTimer::singleShot(kFallbackMs, &box, [&box] { box.done(kUnanswered); });
    return box.exec();
}

TEST(StartInterruptionTest, ClosesTheBoxesOfTheStartAsTheirCancelWould)
{
    for (const BoxCase& row : kBoxes) {
        for (const bool requestWhileOpen : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (requestWhileOpen ? ", open at the request" : ", opened after it"));
            Kaleon::StartInterruption start;
            const std::unique_ptr<QDialog> box = row.make();
            EXPECT_EQ(row.answer, Exec(*box, start, requestWhileOpen));
            EXPECT_FALSE(box->isVisible());
            EXPECT_TRUE(start.IsRequested());
        }
    }
}

TEST(StartInterruptionTest, LeavesWindowsThatAreNoModalBoxOpen)
{
    Kaleon::StartInterruption start;
    QDialog tool;
    tool.show();
    const std::unique_ptr<QDialog> box = MessageBox(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(QMessageBox::Cancel, Exec(*box, start, true));
    EXPECT_TRUE(tool.isVisible());
}

TEST(StartInterruptionTest, ClosesNothingWithoutARequest)
{
    const Kaleon::StartInterruption start;
    const std::unique_ptr<QDialog> box = MessageBox(QMessageBox::Ok | QMessageBox::Cancel);
    QTimer::singleShot(0, box.get(), [&box] { box->done(QMessageBox::Ok); });
    EXPECT_EQ(QMessageBox::Ok, box->exec());
    EXPECT_FALSE(start.IsRequested());
}

} // namespace
