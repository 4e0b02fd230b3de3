/*
 * Checks that a ColorDialogHelper writes QColorDialog's custom colours to its settings store when
 * it is destroyed, and reads them back when it is built. Each test fills the dialog's process-wide
 * custom colours and builds a helper over a TemporarySettings store. It then checks either the
 * keys under GROUP or the colours that a second helper restores. A store whose writes all throw
 * checks that a failed save is logged once and does not escape the destructor.
 */
#include "ColorDialogHelper.h"
#include "ModalAnswer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QColorDialog>

#include <climits>
#include <stdexcept>
#include <string>

namespace {

using TestSupport::TemporarySettings;

// Prefix of every key the helper writes. The trailing slash keeps a key that merely starts with
// the same name, like the neighbour key in the third test, outside the group.
const std::string GROUP = "Tarsel::App::ColorDialogHelper/";

void FillCustomColors(QRgb (*colorAt)(int))
{
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgba(colorAt(i)));
}

// Gives each place its own colour with alpha 0x80. A QColor built from a QRgb drops that alpha, so
// the comparisons below test the opaque colour. For i = 15: red 150 = 0x96, green 255 - 150 = 105
// = 0x69, blue 45 = 0x2d, which gives "#96692d".
QRgb Distinct(int i) { return qRgba(10 * i, 255 - 10 * i, 3 * i, 0x80); }

QRgb White(int) { return qRgb(255, 255, 255); }

TEST(ColorDialogHelper, SavesTheCustomColoursAndRestoresThemOpaque)
{
    TemporarySettings store;
    FillCustomColors(Distinct);
    {
        const App::ColorDialogHelper helper(store.settings);
        // A fresh store holds no count, so construction must leave the colours set above as they
        // were.
        EXPECT_EQ(QColor(Distinct(3)), QColorDialog::customColor(3)) << "nothing saved, nothing restored";
    }
    // Dropping this handle lets the store reach its file. The helper has already saved in its
    // destructor at the closing brace above.
    store.settings.reset();

    const auto reopened = store.Open();
    ASSERT_EQ(QColorDialog::customCount(), reopened->GetInt(GROUP + "ColorsCount", 0));
    EXPECT_EQ(QColor(Distinct(2)).name().toStdString(), reopened->GetString(GROUP + "Color2", ""));
    EXPECT_EQ("#96692d", reopened->GetString(GROUP + "Color15", ""));

    // White everywhere first, so each colour checked below can only have come from the restoring
    // helper.
    FillCustomColors(White);
    const App::ColorDialogHelper restored(reopened);
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        EXPECT_EQ(QColor(Distinct(i)), QColorDialog::customColor(i)) << "colour " << i << " with its alpha dropped";
}

TEST(ColorDialogHelper, RestoresWhatTheStoredCountNames)
{
    struct Case {
        const char* fault;
        int count;
        int restored; // colours 0 .. restored-1 change, the rest keep white
    };
    // Only Color0 is stored, so places 1 .. count-1 read a missing key and, as the first row
    // shows, come back opaque black. A count past the dialog's places is cut to customCount().
    const Case cases[] = {
        {"count without colours gives opaque black", 3, 3},
        {"a huge count ends with the dialog's places", INT_MAX, 16},
        {"negative count restores nothing", -5, 0},
        {"zero restores nothing", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TemporarySettings store;
        store.settings->SetInt(GROUP + "ColorsCount", c.count);
        store.settings->SetString(GROUP + "Color0", "#ff0000");
        FillCustomColors(White);

        const App::ColorDialogHelper helper(store.settings);
        for (int i = 0; i < QColorDialog::customCount(); ++i) {
            // For the INT_MAX row: place 0 is red, places 1..15 are black, and no place stays
            // white.
            const QColor expected = i >= c.restored ? QColor(Qt::white) : i == 0 ? QColor(Qt::red) : QColor(Qt::black);
            EXPECT_EQ(expected, QColorDialog::customColor(i)) << "colour " << i;
        }
    }
}

TEST(ColorDialogHelper, ASaveReplacesTheWholeGroupAndEveryCopySaves)
{
    TemporarySettings store;
    // Stale keys under the group, a nested one included, plus a key that shares the prefix without
    // the slash.
    store.settings->SetString(GROUP + "Color99", "#123456");
    store.settings->SetString(GROUP + "Extra/Nested", "x");
    store.settings->SetString("Tarsel::App::ColorDialogHelperX", "neighbour");
    FillCustomColors(White);
    {
        const App::ColorDialogHelper helper(store.settings);
        // The copy is destroyed first at the closing brace, then the original. Green is set before
        // either goes, so both save it.
        const auto copy = std::make_unique<App::ColorDialogHelper>(helper);
        QColorDialog::setCustomColor(0, Qt::green);
    }
    EXPECT_FALSE(store.settings->Contains(GROUP + "Color99"));
    EXPECT_FALSE(store.settings->Contains(GROUP + "Extra/Nested"));
    EXPECT_EQ("neighbour", store.settings->GetString("Tarsel::App::ColorDialogHelperX", ""));
    EXPECT_EQ("#00ff00", store.settings->GetString(GROUP + "Color0", ""));
    // The count written is customCount(), whatever stale Color99 key was in the store before.
    EXPECT_EQ(16, store.settings->GetInt(GROUP + "ColorsCount", 0));
}

// Every write fails, as a full disk or a read-only store would.
struct FailingSettings : App::IApplicationSettingsManager
{
    bool Contains(const std::string&) const override { return false; }
    bool GetBool(const std::string&, bool d) const override { return d; }
    int GetInt(const std::string&, int d) const override { return d; }
    std::int64_t GetInt64(const std::string&, std::int64_t d) const override { return d; }
    std::string GetString(const std::string&, const std::string& d) const override { return d; }
    void SetBool(const std::string&, bool) override { Fail(); }
    void SetInt(const std::string&, int) override { Fail(); }
    void SetString(const std::string&, const std::string&) override { Fail(); }
    void Remove(const std::string&) override { Fail(); }
    // Used by every write and by Remove, so a save fails at whichever write it attempts first.
    [[noreturn]] static void Fail() { throw std::runtime_error("store is read-only"); }
};

TEST(ColorDialogHelper, AFailedSaveIsLoggedNotThrownFromTheDestructor)
{
    TestSupport::LogCapture log;
    { const App::ColorDialogHelper helper(std::make_shared<FailingSettings>()); }
    const auto errors = log.Messages(google::GLOG_ERROR);
    // Exactly one error entry is expected for the whole failed save. Reaching this line at all
    // shows no exception left the destructor.
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("store is read-only"));
}

} // namespace
