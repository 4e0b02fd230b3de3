/*
 * Exercises GeneralSettingsWidget: its language list, its update, download, statistics,
 * extended-log and last-session boxes, and its learn-more button, each read from and written to
 * the settings of a TestSupport::Context. The tests check the defaults used for absent values, and
 * that an edit undone again is no change. They also check that ApplySettings hands the locale to
 * the look and feel, writes only the changed settings in a fixed order, and then emits the
 * matching signals. IsExtendedLogActive is tested on its own, as a four-hour window that opens at
 * the stored extended-log stamp.
 */
#include "GeneralSettingsWidget.h"
#include "TestSupport.h"

#include "Kaleon/CheckBoxEmu.h"
#include "PhotoUtil/Settings.h"
#include "Widgets/TarselComboBox.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using Kaleon::GeneralSettingsWidget;
using TestSupport::Context;

// The extended-log stamp: fourteen digits of local time, with hh counting on the 24-hour clock
// because no AM/PM marker is given.
const char* const STAMP_FORMAT = "yyyyMMddhhmmss";

// EXPECT_NE records a missing box under its name without ending the test.
Kaleon::CheckBoxEmu* Box(QWidget& page, const char* name)
{
    auto* box = page.findChild<Kaleon::CheckBoxEmu*>(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    return box;
}

TarselComboBox* Languages(QWidget& page) { return page.findChild<TarselComboBox*>(QStringLiteral("comboBoxLanguages")); }

// Negative seconds give a stamp that lies ahead of now.
std::string StampAgo(qint64 seconds)
{
    return QDateTime::currentDateTime().addSecs(-seconds).toString(QLatin1String(STAMP_FORMAT)).toStdString();
}

TEST(GeneralSettings, ShowsTheStoredValuesAndTheirDefaults)
{
    {
        SCOPED_TRACE("nothing stored");
        Context context;
        GeneralSettingsWidget page;
        EXPECT_TRUE(Box(page, "checkBoxAutoUpdate")->isChecked());
        EXPECT_TRUE(Box(page, "checkBoxSendStatistics")->isChecked());
        EXPECT_FALSE(Box(page, "checkBoxExtendedLog")->isChecked());
        // The context offers three locales to list.
        EXPECT_EQ(Languages(page)->count(), 3);
        EXPECT_EQ(Languages(page)->currentIndex(), -1) << "no stored locale selects no language";
        EXPECT_FALSE(page.HasChanges());
        Languages(page)->setCurrentIndex(0);
        EXPECT_TRUE(page.HasChanges()) << "any choice is a change then";
    }
    {
        SCOPED_TRACE("stored values");
        Context context;
        context.settings->Preset("locale", std::string("de_DE"));
        context.settings->Preset("autoUpdate", false);
        context.settings->Preset("sendStatistics", false);
        context.settings->Preset(PhotoUtil::Settings::WRITE_EXTENDED_LOG, StampAgo(60));
        GeneralSettingsWidget page;
        EXPECT_FALSE(Box(page, "checkBoxAutoUpdate")->isChecked());
        // The download box is enabled only while the update box is checked, so it follows the
        // stored false.
        EXPECT_FALSE(Box(page, "checkBoxAutoDownload")->isEnabled()) << "follows the update box";
        EXPECT_FALSE(Box(page, "checkBoxSendStatistics")->isChecked());
        // A stamp set 60 seconds ago lies inside the four-hour window, so the extended-log box
        // opens checked.
        EXPECT_TRUE(Box(page, "checkBoxExtendedLog")->isChecked());
        EXPECT_EQ(Languages(page)->currentData().toString(), QStringLiteral("de_DE"));
        EXPECT_EQ(Languages(page)->currentText(), QStringLiteral("Deutsch"));
        // A locale the page has no display name for is listed under its code.
        EXPECT_EQ(Languages(page)->itemText(2), QStringLiteral("xx_YY")) << "an unknown locale shows its name";
        EXPECT_FALSE(page.HasChanges());
    }
}

TEST(GeneralSettings, UndoneEditsAreNoChangeAndNothingIsWrittenWithoutEdits)
{
    // Each box is toggled and then toggled back. The page compares against the values it read, so
    // afterwards it holds no change, even though it signalled each of the two edits.
    for (const char* name : {"checkBoxAutoUpdate", "checkBoxAutoDownload", "checkBoxExtendedLog",
                             "checkBoxSendStatistics"}) {
        SCOPED_TRACE(name);
        Context context;
        GeneralSettingsWidget page;
        QSignalSpy changed(&page, &GeneralSettingsWidget::settingsChanged);
        Kaleon::CheckBoxEmu* box = Box(page, name);
        box->toggle();
        EXPECT_TRUE(page.HasChanges());
        box->toggle();
        EXPECT_FALSE(page.HasChanges());
        EXPECT_EQ(changed.count(), 2);

        QSignalSpy statistics(&page, &GeneralSettingsWidget::sendStatisticsChanged);
        QSignalSpy extendedLog(&page, &GeneralSettingsWidget::writeExtendedLogChanged);
        // Applying after an undone edit writes no setting, sets no locale and emits neither
        // signal.
        EXPECT_TRUE(page.ApplySettings());
        EXPECT_TRUE(context.settings->writes.empty());
        EXPECT_TRUE(context.lookAndFeel->setLocales.empty());
        EXPECT_EQ(statistics.count() + extendedLog.count(), 0);
    }
}

TEST(GeneralSettings, ApplyWritesOnlyWhatChangedInOrder)
{
    Context context;
    context.settings->Preset("locale", std::string("en_US"));
    GeneralSettingsWidget page;
    std::vector<std::string> events;
    QObject::connect(&page, &GeneralSettingsWidget::writeExtendedLogChanged, [&] { events.push_back("log"); });
    QObject::connect(&page, &GeneralSettingsWidget::sendStatisticsChanged,
                     [&](bool on) { events.push_back(on ? "statistics on" : "statistics off"); });

    // Entry 1 is the German locale here: en_US was stored, and the look and feel receives de_DE.
    Languages(page)->setCurrentIndex(1);
    Box(page, "checkBoxExtendedLog")->setChecked(true);
    Box(page, "checkBoxSendStatistics")->setChecked(false);
    Box(page, "checkBoxShowLastSession")->setChecked(false);
    EXPECT_TRUE(page.HasChanges());
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_TRUE(page.ApplySettings());
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_EQ(context.lookAndFeel->setLocales, std::vector<std::string>{"de_DE"});
    // The log stamp is written before the statistics flag, and the signals follow in the same
    // order; the locale goes only through the look and feel.
    EXPECT_EQ(context.settings->writes,
              (std::vector<std::string>{PhotoUtil::Settings::WRITE_EXTENDED_LOG, "sendStatistics"}))
        << "not the locale (the look and feel owns it), not the hidden last-session box";
    EXPECT_EQ(events, (std::vector<std::string>{"log", "statistics off"}));
    const std::string stamp = context.settings->GetString(PhotoUtil::Settings::WRITE_EXTENDED_LOG, "");
    // The stamp is the time of the apply, read back as local time between the bounds taken around
    // the call.
    EXPECT_TRUE(TestSupport::LocalTimeBetween(stamp, before, after, STAMP_FORMAT))
        << stamp << " is not the time applied";
    EXPECT_TRUE(Kaleon::IsExtendedLogActive());
    EXPECT_FALSE(context.settings->GetBool("sendStatistics", true));
}

TEST(GeneralSettings, SwitchingExtendedLogsOffStoresAnEmptyStamp)
{
    Context context;
    context.settings->Preset(PhotoUtil::Settings::WRITE_EXTENDED_LOG, StampAgo(10));
    GeneralSettingsWidget page;
    Box(page, "checkBoxExtendedLog")->setChecked(false);
    EXPECT_TRUE(page.ApplySettings());
    // The default "x" tells an empty stored stamp apart from a missing one.
    EXPECT_EQ(context.settings->GetString(PhotoUtil::Settings::WRITE_EXTENDED_LOG, "x"), "");
    EXPECT_FALSE(Kaleon::IsExtendedLogActive());
}

TEST(GeneralSettings, ExtendedLogsLastFourHours)
{
    struct Case {
        const char* name;
        std::string stamp;
        bool active;
    };
    // The window runs four hours from the stamp: 14340 seconds ago is inside, 14400 seconds is
    // not, and a stamp ahead of now still counts as active. Text that does not fit the 14-digit
    // layout, including a shorter run of digits and an empty string, is not active.
    const Case cases[] = {
        {"just now", StampAgo(0), true},
        {"3 h 59 min ago", StampAgo(4 * 3600 - 60), true},
        {"4 h ago", StampAgo(4 * 3600), false},
        {"a day ago", StampAgo(24 * 3600), false},
        {"in the future", StampAgo(-3600), true},
        {"unparsable", "yesterday", false},
        {"12-hour digits only", "2026121415", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context;
        context.settings->Preset(PhotoUtil::Settings::WRITE_EXTENDED_LOG, c.stamp);
        EXPECT_EQ(Kaleon::IsExtendedLogActive(), c.active);
    }
}

TEST(GeneralSettings, HiddenBoxesKeepTheirValues)
{
    Context context;
    // With updates disabled by the customization, the update, download and last-session boxes are
    // hidden but still read their stored values, and apply writes nothing for them.
    TestSupport::Customization().updatesDisabled = true;
    context.settings->Preset("autoUpdate", false);
    GeneralSettingsWidget page;
    EXPECT_TRUE(Box(page, "checkBoxAutoUpdate")->isHidden());
    EXPECT_TRUE(Box(page, "checkBoxAutoDownload")->isHidden());
    EXPECT_TRUE(Box(page, "checkBoxShowLastSession")->isHidden());
    EXPECT_FALSE(Box(page, "checkBoxAutoUpdate")->isChecked()) << "the stored value is still read";
    EXPECT_TRUE(page.ApplySettings());
    EXPECT_TRUE(context.settings->writes.empty());

    TestSupport::Customization().updatesDisabled = false;
    // A page built after updates are allowed again shows the update box; the download box stays
    // hidden while the stored autoUpdate is still false.
    GeneralSettingsWidget shown;
    EXPECT_FALSE(Box(shown, "checkBoxAutoUpdate")->isHidden());
    EXPECT_TRUE(Box(shown, "checkBoxAutoDownload")->isHidden());
}

TEST(GeneralSettings, LearnMoreOpensThePrivacyPolicy)
{
    Context context;
    GeneralSettingsWidget page;
    // The button asks the context's link service for the privacy-policy key, and the test's
    // service records each link it is given.
    page.findChild<QPushButton*>(QStringLiteral("learnMoreButton"))->click();
    ASSERT_EQ(context.links->opened.size(), 1u);
    EXPECT_EQ(context.links->opened.front(),
              QStringLiteral("https://example.invalid/link/%1").arg(static_cast<int>(App::URLKeys::PRIVACY_POLICY_URL)));
}

} // namespace
