/*
 * Exercises FilesSettingsWidget, the page holding the temporary-files folder and the
 * show-last-session box, against the settings preset in a TestSupport::Context. The tests follow
 * the folder text from its stored value through typing, reset and browsing to ApplySettings.
 * ApplySettings stores both values and then offers the move to any receiver of tempDirPathChanged
 * through a callback, whose answer becomes its result. The shown folder ends in a separator, while
 * GetCurrentTempDir keeps the stored text until the field is edited, and that difference decides
 * what counts as a change.
 */
#include "FilesSettingsWidget.h"
#include "TestSupport.h"

#include "Corvel/ToolTipWidget.h"
#include "Gui/StandardDialogs.h"
#include "Kaleon/CheckBoxEmu.h"
#include "Kaleon/LineEditWithButton.h"
#include "Kaleon/TempDir.h"
#include "PhotoUtil/Settings.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <optional>

namespace {

using Kaleon::FilesSettingsWidget;
using TestSupport::Context;

// The temporary-folder field, found by its object name on any page or dialog that holds it.
Kaleon::LineEditWithButton* Field(QWidget& page)
{
    return page.findChild<Kaleon::LineEditWithButton*>(QStringLiteral("tempDirLineEdit"));
}

// Answers the browse dialog without showing it, for one test.
struct BrowseAnswer
{
    // Installs a responder that records the directory the browse dialog would start in and returns
    // answer in the dialog's place; an empty answer stands for a cancelled dialog. The lambda
    // keeps this, so the object must stay where it was built.
    explicit BrowseAnswer(QString answer)
    {
        Gui::StandardDialogs::SetDirectoryResponder(
            [this, answer](QWidget*, const QString&, const QString& dir, QFileDialog::Options) {
                startedAt = dir;
                return answer;
            });
    }
    // Removes the responder again, so later tests do not receive this answer.
    ~BrowseAnswer() { Gui::StandardDialogs::SetDirectoryResponder({}); }
    QString startedAt;
};

TEST(FilesSettings, OpensOnTheStoredValuesAndWritesNothingUnedited)
{
    Context context;
    context.settings->Preset(PhotoUtil::Settings::TEMP_DIR_PATH, std::string("/data/scratch"));
    context.settings->Preset(PhotoUtil::Settings::SHOW_LAST_SESSION, false);
    FilesSettingsWidget page;
    QSignalSpy announced(&page, &FilesSettingsWidget::tempDirPathChanged);
    // The field shows the stored folder with a separator appended, while GetCurrentTempDir still
    // returns the stored text unchanged, so merely opening the page is no change.
    EXPECT_EQ(Field(page)->text(), QStringLiteral("/data/scratch/"));
    EXPECT_FALSE(page.findChild<Kaleon::CheckBoxEmu*>(QStringLiteral("checkBoxShowLastSession"))->isChecked());
    EXPECT_EQ(page.GetCurrentTempDir(), "/data/scratch") << "kept exactly as stored until edited";
    EXPECT_FALSE(page.HasChanges());
    EXPECT_TRUE(page.ApplySettings());
    EXPECT_TRUE(context.settings->writes.empty());
    EXPECT_EQ(announced.count(), 0);
}

TEST(FilesSettings, WithoutAStoredFolderOpensOnTheProductFolder)
{
    Context context;
    FilesSettingsWidget page;
    // Without a stored folder, the page falls back to the product folder for the context's product
    // id; GetTempDirPath(true) then adds that id and a separator, giving folder + "/product-7/".
    const std::string folder = Core::GetProductTemporaryFilesDir("product-7");
    EXPECT_EQ(page.GetCurrentTempDir(), folder);
    EXPECT_EQ(Field(page)->text().toStdString(), folder + '/');
    EXPECT_TRUE(page.findChild<Kaleon::CheckBoxEmu*>(QStringLiteral("checkBoxShowLastSession"))->isChecked());
    EXPECT_EQ(Kaleon::GetTempDirPath(true).toStdString(), folder + "/product-7/");
}

TEST(FilesSettings, TypedFoldersAlwaysEndInASeparator)
{
    struct Case {
        const char* name;
        std::string stored;
        QString typed;
        std::string current;
        bool changed;
    };
    // The page compares its text, which ends in a separator, with the stored text. A stored
    // "/data/scratch" with "/data/scratch" typed back becomes "/data/scratch/" and counts as a
    // change, while a stored "/data/scratch/" does not.
    const Case cases[] = {
        {"stored without separator, typed back", "/data/scratch", "/data/scratch", "/data/scratch/", true},
        {"stored with separator, typed back", "/data/scratch/", "/data/scratch", "/data/scratch/", false},
        {"another folder", "/data/scratch/", "/other", "/other/", true},
        {"separator typed too", "/data/scratch/", "/other/", "/other/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context;
        context.settings->Preset(PhotoUtil::Settings::TEMP_DIR_PATH, c.stored);
        FilesSettingsWidget page;
        QSignalSpy changed(&page, &FilesSettingsWidget::settingsChanged);
        // Clearing and inserting each change the text once, hence two settingsChanged signals per
        // case.
        Field(page)->lineEdit()->clear();
        Field(page)->lineEdit()->insert(c.typed);
        EXPECT_EQ(page.GetCurrentTempDir(), c.current);
        EXPECT_EQ(page.HasChanges(), c.changed);
        EXPECT_EQ(changed.count(), 2) << "once per keystroke-like edit";
        // The tooltip holds the text exactly as typed, without the separator the page adds.
        EXPECT_EQ(Field(page)->toolTip(), c.typed);
    }
}

TEST(FilesSettings, ResetGoesToTheProductFolder)
{
    Context context;
    context.settings->Preset(PhotoUtil::Settings::TEMP_DIR_PATH, std::string("/data/scratch/"));
    FilesSettingsWidget page;
    QSignalSpy changed(&page, &FilesSettingsWidget::settingsChanged);
    // Reset fills in the product folder followed by a separator; one settingsChanged comes from
    // the text change and one from the reset itself.
    page.findChild<QPushButton*>(QStringLiteral("tempDirResetButton"))->click();
    const QString expected = QString::fromStdString(Core::GetProductTemporaryFilesDir("product-7")) + '/';
    EXPECT_EQ(Field(page)->text(), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("product-7")));
    EXPECT_EQ(page.GetCurrentTempDir(), expected.toStdString());
    EXPECT_EQ(changed.count(), 2) << "the text change and the reset itself";
}

TEST(FilesSettings, BrowsingTakesTheChosenFolderOnly)
{
    Context context;
    context.settings->Preset(PhotoUtil::Settings::TEMP_DIR_PATH, std::string("/data/scratch"));
    FilesSettingsWidget page;
    {
        // The browse dialog starts in the shown folder, separator included; a cancelled answer
        // leaves both the field and the change state as they were.
        const BrowseAnswer cancelled{QString()};
        Field(page)->button()->click();
        EXPECT_EQ(cancelled.startedAt, QStringLiteral("/data/scratch/"));
        EXPECT_EQ(Field(page)->text(), QStringLiteral("/data/scratch/"));
        EXPECT_FALSE(page.HasChanges());
    }
    {
        // A chosen folder gets the separator as well and becomes the current folder at once.
        const BrowseAnswer chosen{QStringLiteral("/mnt/fast")};
        Field(page)->button()->click();
        EXPECT_EQ(Field(page)->text(), QStringLiteral("/mnt/fast/"));
        EXPECT_EQ(page.GetCurrentTempDir(), "/mnt/fast/");
    }
}

TEST(FilesSettings, ApplyStoresTheFolderThenAsksTheReceiver)
{
    struct Case {
        const char* name;
        std::optional<bool> answer; // none: nobody answers
        bool result;
    };
    // With no receiver connected, the move is taken as accepted; otherwise ApplySettings returns
    // the answer the receiver gives.
    const Case cases[] = {{"no receiver", std::nullopt, true}, {"accepted", true, true}, {"refused", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context;
        context.settings->Preset(PhotoUtil::Settings::TEMP_DIR_PATH, std::string("/data/scratch"));
        FilesSettingsWidget page;
        // Toggling the box makes the page hold two changes, so the write order of both settings
        // can be checked.
        page.findChild<Kaleon::CheckBoxEmu*>(QStringLiteral("checkBoxShowLastSession"))->toggle();
        Field(page)->setText(QStringLiteral("/mnt/fast"));
        QString last, current;
        std::string storedWhenAsked;
        if (c.answer) {
            QObject::connect(&page, &FilesSettingsWidget::tempDirPathChanged,
                             [&](QString from, QString to, std::function<void(bool)> done) {
                                 last = from;
                                 current = to;
                                 // Read inside the receiver, to show that the new folder is
                                 // already stored at the moment the move is offered.
                                 storedWhenAsked =
                                     context.settings->GetString(PhotoUtil::Settings::TEMP_DIR_PATH, "");
                                 done(*c.answer);
                             });
        }
        EXPECT_EQ(page.ApplySettings(), c.result);
        // The show-last-session value is written before the folder, and the folder stays stored
        // even when the receiver refuses.
        EXPECT_EQ(context.settings->writes, (std::vector<std::string>{PhotoUtil::Settings::SHOW_LAST_SESSION,
                                                                      PhotoUtil::Settings::TEMP_DIR_PATH}));
        EXPECT_EQ(context.settings->GetString(PhotoUtil::Settings::TEMP_DIR_PATH, ""), "/mnt/fast/")
            << "stays stored when refused";
        if (c.answer) {
            EXPECT_EQ(storedWhenAsked, "/mnt/fast/");
            // The old path reaches the receiver as the stored text with the product id added; the
            // new one arrives as GetTempDirPath(true) builds it from the folder just stored.
            EXPECT_EQ(last, Kaleon::AddTempDirPathProductIdSuffix(QStringLiteral("/data/scratch")));
            EXPECT_EQ(current, Kaleon::GetTempDirPath(true));
            EXPECT_EQ(current, QStringLiteral("/mnt/fast/product-7/"));
        }
    }
}

TEST(FilesSettings, WarningMarksTheFieldUntilItsToolTipCloses)
{
    Context context;
    FilesSettingsWidget page;
    // Shown, so that the tooltip can become visible and be placed in screen coordinates.
    page.show();
    page.ShowInvalidTempDirWarning();
    Kaleon::LineEditWithButton* field = Field(page);
    EXPECT_EQ(field->property("styleHint").toString(), QStringLiteral("urgent"));
    auto* toolTip = field->findChild<Corvel::ToolTipWidget*>();
    ASSERT_NE(toolTip, nullptr);
    EXPECT_TRUE(toolTip->isVisible());
    EXPECT_EQ(toolTip->text(), QStringLiteral("Invalid temp directory path"));
    // The tooltip sits at the field's lower left corner, mapped to the screen.
    EXPECT_EQ(toolTip->pos(), field->mapToGlobal(QPoint(0, field->height())));
    QSignalSpy closed(toolTip, &Corvel::ToolTipWidget::toolTipClose);
    // Hiding the tooltip emits toolTipClose once, and that clears the urgent hint from the field.
    toolTip->hide();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(field->property("styleHint").toString(), QString());
}

} // namespace
