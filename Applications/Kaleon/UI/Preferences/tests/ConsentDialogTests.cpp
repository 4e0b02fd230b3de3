/*
 * Checks when EnableStatisticsDialog::ShowIfNeeded asks the user to allow statistics, and what it
 * stores. Each case builds a fresh TestSupport::Context, presets the settings the dialog reads,
 * and arms a ModalAnswer that answers the modal dialog from code and records whether it appeared.
 * The first test walks the due rules across their boundaries. The second checks that the question
 * is counted and dated before the dialog shows, and that allowing switches statistics on for good.
 */
#include "EnableStatisticsDialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

using Kaleon::EnableStatisticsDialog;
using TestSupport::Context;
using TestSupport::ModalAnswer;

// Setting keys the dialog reads and writes; the tests compare them with the context's ordered log
// of writes.
const char* const SEND = "sendStatistics";
const char* const COUNT = "sendStatisticsCheckEnabledCounter";
const char* const DATE = "sendStatisticsCheckEnabledDate";
// Fourteen digits of local time; HH is the 24-hour clock, so a morning stamp and an evening stamp
// differ.
const char* const DATE_FORMAT = "yyyyMMddHHmmss";

// A negative count gives a time ahead of now: DaysAgo(-5) lies five days in the future.
std::string DaysAgo(int days)
{
    return QDateTime::currentDateTime().addDays(-days).toString(QLatin1String(DATE_FORMAT)).toStdString();
}

void Click(EnableStatisticsDialog& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(QLatin1String(button))->click();
}

TEST(EnableStatisticsDialog, AsksOnlyWhenDue)
{
    struct Case {
        const char* name;
        std::optional<bool> send;
        int daysSinceFirstStart;
        std::optional<int> count;
        std::optional<std::string> lastAsked;
        bool asked;
    };
    // Both limits sit at 28 days, one for the time since first start and one for the time since
    // the last question; each pair of 27-day and 28-day rows shows one side of a limit. Two
    // earlier questions stop the asking altogether, whatever the date.
    const Case cases[] = {
        {"nothing stored: statistics are on", std::nullopt, 400, std::nullopt, std::nullopt, false},
        {"statistics on", true, 400, std::nullopt, std::nullopt, false},
        {"27 days installed", false, 27, std::nullopt, std::nullopt, false},
        {"28 days installed", false, 28, std::nullopt, std::nullopt, true},
        {"asked twice already", false, 400, 2, DaysAgo(100), false},
        {"asked once, 27 days ago", false, 400, 1, DaysAgo(27), false},
        {"asked once, 28 days ago", false, 400, 1, DaysAgo(28), true},
        {"asked at an unreadable time", false, 400, 1, std::string("last spring"), false},
        {"asked at a time still to come", false, 400, 1, DaysAgo(-5), false},
        {"asked in the future, now long past", false, 400, 1, DaysAgo(30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context;
        // Stored as seconds since the epoch, unlike the text stamp kept under DATE.
        const qint64 firstStart = QDateTime::currentDateTime().addDays(-c.daysSinceFirstStart).toSecsSinceEpoch();
        context.settings->Preset("DateOfFirstStart", static_cast<std::int64_t>(firstStart));
        // Left-out values test the defaults: with nothing stored under SEND, statistics count as
        // on and nobody is asked.
        if (c.send)
            context.settings->Preset(SEND, *c.send);
        if (c.count)
            context.settings->Preset(COUNT, *c.count);
        if (c.lastAsked)
            context.settings->Preset(DATE, *c.lastAsked);

        const ModalAnswer<EnableStatisticsDialog> answer([](EnableStatisticsDialog& dialog) { Click(dialog, "closeButton"); });
        EnableStatisticsDialog::ShowIfNeeded(nullptr);
        EXPECT_EQ(answer.Shown(), c.asked);
        if (c.asked) {
            // A closed dialog writes the counter, then the date, and never SEND; the counter goes
            // up by one from the stored value, or from 0 when none was stored.
            EXPECT_EQ(context.settings->writes, (std::vector<std::string>{COUNT, DATE})) << "a refusal writes no more";
            EXPECT_EQ(context.settings->GetInt(COUNT, 0), c.count.value_or(0) + 1);
        } else {
            EXPECT_TRUE(context.settings->writes.empty());
        }
    }
}

TEST(EnableStatisticsDialog, CountsTheQuestionBeforeAskingAndAllowingSwitchesStatisticsOn)
{
    Context context;
    context.settings->Preset("DateOfFirstStart",
                             static_cast<std::int64_t>(QDateTime::currentDateTime().addDays(-60).toSecsSinceEpoch()));
    context.settings->Preset(SEND, false);
    const QDateTime before = QDateTime::currentDateTime();

    int countWhileOpen = -1;
    std::string dateWhileOpen;
    QString message;
    // Runs while the dialog is open, so the values read here are the ones stored before the user
    // answers.
    const ModalAnswer<EnableStatisticsDialog> answer([&](EnableStatisticsDialog& dialog) {
        countWhileOpen = context.settings->GetInt(COUNT, 0);
        dateWhileOpen = context.settings->GetString(DATE, "");
        message = dialog.findChild<QLabel*>(QStringLiteral("labelMessage"))->text();
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        Click(dialog, "pushButtonOk");
    });
    EnableStatisticsDialog::ShowIfNeeded(nullptr);

    ASSERT_TRUE(answer.Shown());
    EXPECT_EQ(countWhileOpen, 1);
    EXPECT_TRUE(TestSupport::LocalTimeBetween(dateWhileOpen, before, QDateTime::currentDateTime(), DATE_FORMAT))
        << dateWhileOpen << " is not the time of the question";
    EXPECT_TRUE(message.startsWith(QStringLiteral("Allow Maker Editor to send us anonymous data")));
    EXPECT_TRUE(context.settings->GetBool(SEND, false));
    EXPECT_EQ(context.settings->GetInt(COUNT, 0), 1);
    EXPECT_EQ(context.settings->GetString(DATE, ""), dateWhileOpen);

    // Once allowed, nobody is asked again.
    const ModalAnswer<EnableStatisticsDialog> again([](EnableStatisticsDialog& dialog) { dialog.reject(); });
    EnableStatisticsDialog::ShowIfNeeded(nullptr);
    EXPECT_FALSE(again.Shown());
}

} // namespace
