/*
 * Checks ConfirmationAlertBox, a message box with a "don't show again" check box. It keeps the
 * user's choice in a settings store under keys built from its confirmation id:
 * "confirm/<id>_dont_confirm" and "confirm/<id>_answer". Each box is made by MakeBox and answered
 * by a ModalAnswer that either ticks the check box and presses a button, or only presses. The
 * tests cover which presses are remembered, how a remembered answer is returned unseen until
 * Reset, how ids keep answers apart, and the check box's text and id.
 */
#include "ConfirmationAlertBox.h"
#include "ModalAnswer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>

#include <optional>

namespace {

using TestSupport::ModalAnswer;
using TestSupport::TemporarySettings;

// A Question box with no parent. The id is set right after construction, and every stored key
// checked below is derived from it.
std::unique_ptr<App::ConfirmationAlertBox> MakeBox(const std::shared_ptr<App::SettingsManager>& settings,
                                                   const QString& id,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Yes |
                                                                                          QMessageBox::No)
{
    auto box = std::make_unique<App::ConfirmationAlertBox>(settings, Util::AlertBox::Question, "Title", "Text",
                                                           buttons, nullptr, Qt::Dialog);
    box->SetConfirmationId(id);
    return box;
}

// Ticks the box's check box, then presses button.
std::function<void(QMessageBox&)> TickAndPress(QMessageBox::StandardButton button)
{
    return [button](QMessageBox& box) {
        // Ticking before the click is what lets the pressed button be remembered at all.
        box.findChild<QCheckBox*>(QStringLiteral("dontConfirmCheckBox"))->setChecked(true);
        box.button(button)->click();
    };
}

TEST(ConfirmationAlertBox, RemembersThePressedButtonOnlyWhereTheBoxAllowsIt)
{
    struct Case {
        const char* fault;
        QMessageBox::StandardButtons buttons;
        bool tick;
        QMessageBox::StandardButton press;
        bool rememberOnReject;
        QMessageBox::StandardButtons rememberOnly;
        std::optional<int> forcedAnswer;
        std::optional<int> stored; // the remembered answer, none when nothing may be stored
    };
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    const auto okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    // Ok|Cancel is used where a reject role is needed, since Cancel has that role and No does not.
    // The forced-answer row stores Ok even though only Yes and No are on the box.
    const Case cases[] = {
        {"ticked Yes is remembered", yesNo, true, QMessageBox::Yes, false, {}, {}, QMessageBox::Yes},
        {"No has no reject role and is remembered", yesNo, true, QMessageBox::No, false, {}, {}, QMessageBox::No},
        {"unticked box remembers nothing", yesNo, false, QMessageBox::Yes, false, {}, {}, std::nullopt},
        {"reject role is not remembered by default", okCancel, true, QMessageBox::Cancel, false, {}, {}, std::nullopt},
        {"reject role remembered when allowed", okCancel, true, QMessageBox::Cancel, true, {}, {}, QMessageBox::Cancel},
        {"button outside remember-only is not stored", yesNo, true, QMessageBox::No, false, QMessageBox::Yes, {},
         std::nullopt},
        {"button inside remember-only is stored", yesNo, true, QMessageBox::Yes, false, QMessageBox::Yes, {},
         QMessageBox::Yes},
        {"forced answer stored in place of the pressed one", yesNo, true, QMessageBox::Yes, false, {},
         QMessageBox::Ok, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TemporarySettings store;
        auto box = MakeBox(store.settings, QStringLiteral("question"), c.buttons);
        box->SetRememberOnReject(c.rememberOnReject);
        box->SetRememberOnly(c.rememberOnly);
        if (c.forcedAnswer)
            box->SetForceSaveAnswer(*c.forcedAnswer);
        EXPECT_FALSE(box->IsDontConfirm());

        const ModalAnswer answer(c.tick ? TickAndPress(c.press) : ModalAnswer::Press(c.press));
        // A forced answer changes only what is stored, never what Exec returns.
        EXPECT_EQ(c.press, box->Exec()) << "Exec returns the button actually pressed";
        EXPECT_TRUE(answer.Shown());

        // The flag and the answer key are written together or not at all.
        EXPECT_EQ(c.stored.has_value(), store.settings->GetBool("confirm/question_dont_confirm", false));
        EXPECT_EQ(c.stored.has_value(), store.settings->Contains("confirm/question_answer"));
        if (c.stored) {
            EXPECT_EQ(*c.stored, store.settings->GetInt("confirm/question_answer", 0));
        }
    }
}

TEST(ConfirmationAlertBox, ARememberedAnswerIsReturnedWithoutShowingUntilReset)
{
    TemporarySettings store;
    {
        auto first = MakeBox(store.settings, QStringLiteral("überschreiben"));
        const ModalAnswer answer(TickAndPress(QMessageBox::Yes));
        ASSERT_EQ(QMessageBox::Yes, first->Exec());
    }
    store.settings.reset(); // written to the file; the next boxes read it back from there

    const auto reopened = store.Open();
    EXPECT_TRUE(reopened->GetBool("confirm/überschreiben_dont_confirm", false)) << "key is the id in UTF-8";
    {
        auto again = MakeBox(reopened, QStringLiteral("überschreiben"));
        EXPECT_TRUE(again->IsDontConfirm());
        const ModalAnswer answer(ModalAnswer::Press(QMessageBox::No));
        // The remembered Yes wins over the No the scripted answer would press, and the box never
        // appears.
        EXPECT_EQ(QMessageBox::Yes, again->Exec());
        EXPECT_FALSE(answer.Shown());
        // Reset clears the flag for this id but leaves the stored answer, as the next check shows.
        again->Reset();
    }
    EXPECT_EQ(QMessageBox::Yes, reopened->GetInt("confirm/überschreiben_answer", 0)) << "Reset keeps the answer";

    auto afterReset = MakeBox(reopened, QStringLiteral("überschreiben"));
    EXPECT_FALSE(afterReset->IsDontConfirm());
    const ModalAnswer answer(ModalAnswer::Press(QMessageBox::No));
    // Not ticked, so this No is returned but not stored.
    EXPECT_EQ(QMessageBox::No, afterReset->Exec());
    EXPECT_TRUE(answer.Shown());
}

TEST(ConfirmationAlertBox, IdsKeepTheirAnswersApartAndAnEmptyIdSharesOneKey)
{
    TemporarySettings store;
    // Written by hand, as if an earlier box with id "delete" had remembered No.
    store.settings->SetBool("confirm/delete_dont_confirm", true);
    store.settings->SetInt("confirm/delete_answer", QMessageBox::No);

    EXPECT_FALSE(MakeBox(store.settings, QStringLiteral("save"))->IsDontConfirm());
    // The stored No is returned for "delete", while "save" above has no keys of its own and so is
    // not affected.
    EXPECT_EQ(QMessageBox::No, MakeBox(store.settings, QStringLiteral("delete"))->Exec());

    {
        auto unnamed = MakeBox(store.settings, QString());
        const ModalAnswer answer(TickAndPress(QMessageBox::Yes));
        unnamed->Exec();
    }
    // An empty id still forms keys, with nothing before the underscore, so every unnamed box
    // shares this one answer.
    EXPECT_EQ(QMessageBox::Yes, store.settings->GetInt("confirm/_answer", 0));
    EXPECT_TRUE(MakeBox(store.settings, QString())->IsDontConfirm());
}

TEST(ConfirmationAlertBox, ATickedBoxWithNothingStoredAnswersNoButtonUnseen)
{
    TemporarySettings store;
    auto box = MakeBox(store.settings, QStringLiteral("fresh"));
    // Sets the flag on this box only. With no stored answer to return, Exec gives NoButton without
    // showing anything.
    box->SetDontConfirm(true);
    const ModalAnswer answer(ModalAnswer::Press(QMessageBox::Yes));
    EXPECT_EQ(QMessageBox::NoButton, box->Exec());
    EXPECT_FALSE(answer.Shown());
    EXPECT_FALSE(store.settings->Contains("confirm/fresh_dont_confirm")) << "SetDontConfirm stores nothing";
}

TEST(ConfirmationAlertBox, ShowsItsCheckBoxUnderTheMessage)
{
    TemporarySettings store;
    auto box = MakeBox(store.settings, QStringLiteral("id"));
    const auto* checkBox = box->findChild<QCheckBox*>(QStringLiteral("dontConfirmCheckBox"));
    ASSERT_NE(nullptr, checkBox);
    // The same check box is handed to QMessageBox, which places it under the message text.
    EXPECT_EQ(checkBox, box->checkBox());
    EXPECT_EQ(QStringLiteral("Don't show this again"), box->GetConfirmationText());
    box->SetConfirmationText(QStringLiteral("Always"));
    EXPECT_EQ(QStringLiteral("Always"), checkBox->text());
    EXPECT_EQ(QStringLiteral("id"), box->GetConfirmationId());
}

} // namespace
