/*
 * Tests the one-time statistics consent question and the GPU driver messages.
 * RequestAppStoreStatistics runs against temporary settings; a ModalAnswer callback inspects the
 * box and then answers it. The settings are then reopened from storage to see what was written.
 * The GPU tests set the application's linkStyle property and compare the whole HTML text,
 * including how the address and style are escaped.
 */
#include "GpuMessages.h"
#include "ModalAnswer.h"
#include "StatisticsConsent.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

#include <optional>

namespace {

using TestSupport::ModalAnswer;
using TestSupport::TemporarySettings;

// Settings keys the consent request reads and writes.
const std::string FIRST_SHOW = "is_first_show_appstore_statistic";
const std::string SEND = "sendStatistics";

TEST(StatisticsConsent, AsksOnceAndStoresTheAnswer)
{
    const auto pressEscape = [](QMessageBox& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    };
    struct Case {
        const char* fault;
        std::optional<bool> firstShow, send; // stored before; none when absent
        std::function<void(QMessageBox&)> answer;
        bool asked;
        bool sendAfter;
        bool firstShowAfter;
    };
    // Fresh settings are asked, and any dismissal other than Agree stores a refusal. Both cases
    // with stored values are not asked and keep them, whatever the answer callback would press.
    // Every asked case leaves the first-show flag false.
    const Case cases[] = {
        {"fresh settings, Agree", {}, {}, ModalAnswer::Press(QMessageBox::Ok), true, true, false},
        {"fresh settings, Disagree", {}, {}, ModalAnswer::Press(QMessageBox::Cancel), true, false, false},
        {"Escape counts as Disagree", {}, {}, pressEscape, true, false, false},
        {"closing the box counts as Disagree", {}, {}, [](QMessageBox& box) { box.close(); }, true, false, false},
        {"already agreed: not asked", true, true, ModalAnswer::Press(QMessageBox::Cancel), false, true, true},
        {"already asked: not asked", false, false, ModalAnswer::Press(QMessageBox::Ok), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TemporarySettings store;
        if (c.firstShow)
            store.settings->SetBool(FIRST_SHOW, *c.firstShow);
        if (c.send)
            store.settings->SetBool(SEND, *c.send);

        QString objectName, agree, disagree;
        QAbstractButton *defaultButton = nullptr, *escapeButton = nullptr;
        const ModalAnswer answer([&](QMessageBox& box) {
            objectName = box.objectName();
            agree = box.button(QMessageBox::Ok)->text();
            disagree = box.button(QMessageBox::Cancel)->text();
            defaultButton = box.defaultButton();
            escapeButton = box.escapeButton();
            // Cancel is both the default and the escape button, which is why Escape and closing
            // the box both end as Disagree.
            EXPECT_EQ(box.button(QMessageBox::Cancel), defaultButton);
            EXPECT_EQ(box.button(QMessageBox::Cancel), escapeButton);
            EXPECT_EQ(QStringLiteral("Attention"), box.windowTitle());
            c.answer(box);
        });
        App::RequestAppStoreStatistics(store.settings);

        EXPECT_EQ(c.asked, answer.Shown());
        if (c.asked) {
            EXPECT_EQ(QStringLiteral("requestAppStoreStatistics"), objectName);
            EXPECT_EQ(QStringLiteral("Agree"), agree);
            EXPECT_EQ(QStringLiteral("Disagree"), disagree);
        }
        // The live manager is released first, so the reopened one shows what reached storage.
        store.settings.reset();
        const auto reopened = store.Open();
        // The default passed is the opposite of the expectation, so a missing key fails the check
        // instead of passing by default; sendAfter false reads with default true.
        EXPECT_EQ(c.sendAfter, reopened->GetBool(SEND, !c.sendAfter));
        EXPECT_EQ(c.firstShowAfter, reopened->GetBool(FIRST_SHOW, !c.firstShowAfter));
        // The send key exists only when the box was asked or the value was stored beforehand.
        EXPECT_EQ(c.asked || c.send.has_value(), reopened->Contains(SEND));
    }
}

TEST(StatisticsConsent, ANullSettingsManagerAsksNothing)
{
    const ModalAnswer answer(ModalAnswer::Press(QMessageBox::Ok));
    // A null manager returns without showing the box.
    App::RequestAppStoreStatistics(nullptr);
    EXPECT_FALSE(answer.Shown());
}

TEST(GpuMessages, PutTheAddressAndTheApplicationsLinkStyleIntoTheLink)
{
    QCoreApplication* application = QCoreApplication::instance();
    struct Case {
        const char* fault;
        QVariant style;
        QString url;
        QString link; // the expected end of both messages after the link's text
    };
    // Third case: quote and markup characters in the address and style come out as entities, so
    // they cannot close the attribute or open a tag.
    const Case cases[] = {
        {"no linkStyle property gives an empty style", QVariant(), "https://example.test/a",
         "<a href=\"https://example.test/a\" style=\"\">"},
        {"style and address in place", QStringLiteral("color: #1e90ff;"), "https://example.test/b?x=1",
         "<a href=\"https://example.test/b?x=1\" style=\"color: #1e90ff;\">"},
        {"a quote cannot leave the attribute", QStringLiteral("a\"b"), "https://example.test/\"><b>&",
         "<a href=\"https://example.test/&quot;&gt;&lt;b&gt;&amp;\" style=\"a&quot;b\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // linkStyle is read from the application object on each call, and an empty QVariant gives
        // style="".
        application->setProperty("linkStyle", c.style);
        EXPECT_EQ(QStringLiteral("NVIDIA<sup>&reg;</sup> CUDA&#8482; acceleration has been disabled in "
                                 "NVIDIA<sup>&reg;</sup> Control Panel. To enable CUDA&#8482; acceleration for Tarsel "
                                 "Glintway, select <b>High-performance NVIDIA<sup>&reg;</sup> processor</b> as your "
                                 "preferred graphics processor in NVIDIA<sup>&reg;</sup> Control Panel.<br><br>") +
                      c.link + QStringLiteral("Detailed Instructions</a>"),
                  GetGPUNeedSetupDriverMessage(c.url));
        EXPECT_EQ(QStringLiteral("Unfortunately, the currently installed graphics card driver does not support "
                                 "NVIDIA<sup>&reg;</sup> CUDA&#8482; acceleration.<br><br>You can install an earlier "
                                 "version of the NVIDIA<sup>&reg;</sup> graphics card driver to enable CUDA&#8482; "
                                 "acceleration. To do that, simply download the installation package and follow "
                                 "the manufacturer's instructions to install the driver.<br><br>") +
                      c.link + QStringLiteral("Download Driver</a>"),
                  GetGPUUnsupportedDriverMessage(c.url));
    }
    // Clears the property so later tests see none.
    application->setProperty("linkStyle", QVariant());
}

} // namespace
