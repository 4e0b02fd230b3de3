/*
 * Tests the hot-key table, the shortcut dialog, the handler list, the survey timing and the stock
 * access. Hot-key tests build an ActionParser with a HotkeyActionHandler that ships open=Ctrl+O
 * and crop=C, and delete Hotkeys.ini before starting so choices saved by earlier cases do not
 * carry over; several cases then build a second helper to stand for the next run. Dialog tests
 * reach a row's key field through editorFor and answer question boxes through ModalAnswerer.
 */
#include "App/ActionHandlers.h"
#include "Kaleon/FeedbackSenderWrapper.h"
#include "Kaleon/HotkeyManager.h"
#include "Kaleon/HotkeysHelper.h"
#include "Kaleon/ShortcutDialog.h"
#include "Kaleon/StockProvider.h"
#include "Core/CoreManager.h"
#include "Proc/ICoreFactories.h"
#include "TestSupport/ModalAnswerer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Failures name the keys (found by argument lookup, hence outside the anonymous namespace).
void PrintTo(const QKeySequence& keys, std::ostream* out)
{
    *out << '"' << keys.toString(QKeySequence::PortableText).toStdString() << '"';
}

namespace {

// PortableText parses "Ctrl+O" the same in any locale; "" gives the empty sequence the cases use
// for no key.
QKeySequence Keys(const char* text)
{
    return QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText);
}

// A fixed locale keeps the dialog's row order independent of the machine's language.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

class HotkeysHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from the shipped keys, with no choice saved by an earlier test.
        QFile::remove(Kaleon::HotkeysHelper::settingsFilePath());
        m_handler->setHotkeys({{"open", Keys("Ctrl+O")}, {"crop", Keys("C")}});
        m_parser->addHandler(m_handler);
        // The tag ties the action to the handler's "open" entry, so its shortcut follows the
        // table.
        m_open.setProperty("hotkeyTag", "open");
        m_parser->parseAction(&m_open);
    }

    // The keys the handler ships with.
    void Reset() { m_handler->setHotkeys({{"open", Keys("Ctrl+O")}, {"crop", Keys("C")}}); }

    // Declared first, the owner is destroyed last and takes the parser and handler with it.
    QObject m_owner;
    App::ActionParser* m_parser = new App::ActionParser(&m_owner);
    App::HotkeyActionHandler* m_handler = new App::HotkeyActionHandler(&m_owner);
    // The ampersand marks a mnemonic; the command is expected listed as "Open".
    QAction m_open{QStringLiteral("&Open")};
};

TEST_F(HotkeysHelperTest, SavedChoicesReachTheHandlersOfTheNextRun)
{
    {
        Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
        // Giving open the key C releases crop, the only other tag that had it.
        EXPECT_EQ(helper.setHotkey("open", Keys("C")), QStringList{"crop"}) << "one key runs one command";
        ASSERT_TRUE(helper.saveHotkeys());
        EXPECT_EQ(m_open.shortcut(), Keys("Ctrl+O")) << "nothing changes before updateHotkeys";
        helper.updateHotkeys();
        EXPECT_EQ(m_open.shortcut(), Keys("C"));
    }
    // Back to the shipped keys, as at a new start; the next helper must restore the saved ones.
    m_handler->setHotkeys({{"open", Keys("Ctrl+O")}, {"crop", Keys("C")}});
    const Kaleon::HotkeysHelper next(m_parser, {}, nullptr);
    // The saved C reaches the action without a call to updateHotkeys.
    EXPECT_EQ(m_open.shortcut(), Keys("C"));
    // Saved as empty, crop does not get its shipped C back.
    EXPECT_EQ(m_handler->hotkeys().at("crop"), QKeySequence());
    const auto entries = next.entries();
    ASSERT_EQ(entries.size(), 2u);
    // crop has no action and so no name; its tag sorts before "Open" regardless of case.
    EXPECT_EQ(entries[0].name, "crop") << "a command never met is named by its tag";
    EXPECT_EQ(entries[1].name, "Open");
}

TEST_F(HotkeysHelperTest, TheDialogHandsOverItsChangesOnlyWhenAccepted)
{
    Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
    std::vector<std::string> events;
    // A rejected dialog first, then an accepted one, each editing the same row.
    for (const bool accept : {false, true}) {
        Kaleon::ShortcutDialog dialog(&helper, kEnglish, nullptr);
        QObject::connect(&dialog, &Kaleon::ShortcutDialog::trackEventString,
                         [&events](const std::string& name, const std::map<std::string, std::string>& params) {
                             events.push_back(name + " " + params.at("hotkey") + "=" + params.at("value"));
                         });
        ASSERT_NE(dialog.editorFor("open"), nullptr);
        dialog.editorFor("open")->setKeySequence(Keys("Ctrl+P"));
        accept ? dialog.accept() : dialog.reject();
        const auto entries = helper.entries();
        // Rows are crop then Open, so index 1 is open.
        EXPECT_EQ(entries[1].sequence, accept ? Keys("Ctrl+P") : Keys("Ctrl+O")) << accept;
    }
    // Only the accepted dialog reports a change.
    EXPECT_EQ(events, std::vector<std::string>{"hotkeyChanged open=Ctrl+P"});
}

// The names the dialog lists, in its order.
QStringList ListedNames(const Kaleon::ShortcutDialog& dialog)
{
    // The dialog's only table; column 0 holds the command names.
    const auto* table = dialog.findChild<QTableWidget*>();
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    return names;
}

TEST_F(HotkeysHelperTest, TheDialogListsWhatThisSystemShowsNamedAsItsMenus)
{
    // A menu of another system, whose "Quit" shares its tag with the "Exit" shown here, and a
    // command hidden on its own.
    QMenuBar bar;
    QMenu* other = bar.addMenu(QStringLiteral("Other system"));
    QAction* quit = other->addAction(QStringLiteral("Quit"));
    quit->setProperty("hotkeyTag", "quit");
    QAction* hideOthers = other->addAction(QStringLiteral("Hide Others"));
    hideOthers->setProperty("hotkeyTag", "hideOther");
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    QAction* hide = file->addAction(QStringLiteral("Hide Editor"));
    hide->setProperty("hotkeyTag", "hide");
    hide->setVisible(false);
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setProperty("hotkeyTag", "quit");
    // With their menu hidden, Quit and Hide Others are met only where hidden; "quit" still shows
    // through Exit.
    other->menuAction()->setVisible(false);
    m_parser->parseMenuBar(&bar);

    Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
    const Kaleon::ShortcutDialog dialog(&helper, kEnglish, nullptr);
    // Exit is named from its visible action, mnemonic removed; crop by its tag.
    EXPECT_EQ(ListedNames(dialog), (QStringList{"crop", "Exit", "Open"}));
    ASSERT_NE(dialog.editorFor("quit"), nullptr);
    // Commands met only where hidden have no row.
    EXPECT_EQ(dialog.editorFor("hide"), nullptr);
    EXPECT_EQ(dialog.editorFor("hideOther"), nullptr);
}

TEST_F(HotkeysHelperTest, AKeyAnotherCommandHasMovesOnlyWhenTheUserAgrees)
{
    struct Case
    {
        const char* answer;
        QMessageBox::StandardButton press;
        const char* open;
        const char* crop;
    };
    // Yes moves C from crop to open; No puts open back to Ctrl+O and leaves crop with C.
    const Case cases[] = {
        {"yes_moves_the_key", QMessageBox::Yes, "C", ""},
        {"no_keeps_both_keys", QMessageBox::No, "Ctrl+O", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
        Kaleon::ShortcutDialog dialog(&helper, kEnglish, nullptr);
        QKeySequenceEdit* open = dialog.editorFor("open");
        ASSERT_NE(open, nullptr);
        QString asked;
        // Answers the question box when it opens by pressing the case's button, and records the
        // question.
        const TestSupport::ModalAnswerer<QMessageBox> answerer([&](QMessageBox& box) {
            asked = box.text();
            box.button(c.press)->click();
        });
        open->setKeySequence(Keys("C"));
        // Sent by hand as a finished edit would be, this makes the dialog check who else has C.
        emit open->editingFinished();
        EXPECT_TRUE(answerer.Shown());
        // The question names the current holder in quotes.
        EXPECT_TRUE(asked.contains("\"crop\"")) << asked.toStdString();
        EXPECT_EQ(open->keySequence(), Keys(c.open));
        EXPECT_EQ(dialog.editorFor("crop")->keySequence(), Keys(c.crop));
        dialog.accept();
        const auto entries = helper.entries();
        ASSERT_EQ(entries.size(), 2u);
        // After accept the helper holds what the rows show; crop sorts first.
        EXPECT_EQ(entries[0].sequence, Keys(c.crop));
        EXPECT_EQ(entries[1].sequence, Keys(c.open));
    }
}

TEST_F(HotkeysHelperTest, AfterTheSavedKeysAreReadOneKeyRunsOneCommand)
{
    struct Case
    {
        const char* fault;
        // What "Hotkeys.ini" holds: written before the other command shipped with the key, or
        // Enter or Escape, which the shortcut dialog once took when pressed to close it.
        const char* tag;
        const char* saved;
        // The keys the commands end with.
        const char* open;
        const char* crop;
    };
    // Saved open=C takes C from crop; saved crop=Ctrl+O takes it from open. Return, Enter and Esc
    // are dropped, also as the second key of a sequence, while Ctrl+Return is kept.
    const Case cases[] = {
        {"a_later_commands_default_kept_the_saved_key", "open", "C", "C", ""},
        {"an_earlier_commands_default_kept_the_saved_key", "crop", "Ctrl+O", "", "Ctrl+O"},
        {"saved_return_ran_the_command", "open", "Return", "Ctrl+O", "C"},
        {"saved_enter_ran_the_command", "open", "Enter", "Ctrl+O", "C"},
        {"saved_escape_ran_the_command", "open", "Esc", "Ctrl+O", "C"},
        {"saved_return_after_a_key_ran_the_command", "open", "Ctrl+K, Return", "Ctrl+O", "C"},
        {"saved_ctrl_return_was_dropped", "open", "Ctrl+Return", "Ctrl+Return", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Reset undoes the keys the previous case's helper applied.
        Reset();
        // Only this case's single line is in the file.
        QFile::remove(Kaleon::HotkeysHelper::settingsFilePath());
        {
            QSettings saved(Kaleon::HotkeysHelper::settingsFilePath(), QSettings::IniFormat);
            // A "Hotkeys/" prefix writes into the group the helper reads.
            saved.setValue(QStringLiteral("Hotkeys/") + c.tag, c.saved);
        }
        QWidget window;
        // Both actions sit on one window, so their shortcuts can fire there.
        window.addAction(&m_open);
        auto* crop = new QAction(QStringLiteral("Crop"), &window);
        crop->setProperty("hotkeyTag", "crop");
        window.addAction(crop);
        // A fresh crop action each case, parsed so the handler sets its shortcut too.
        m_parser->parseAction(crop);

        Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
        // Reading the file alone already sets both shortcuts.
        EXPECT_EQ(m_open.shortcut(), Keys(c.open));
        EXPECT_EQ(crop->shortcut(), Keys(c.crop));
        window.show();
        // Window shortcuts fire only in the active window.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QSignalSpy opened(&m_open, &QAction::triggered);
        QSignalSpy cropped(crop, &QAction::triggered);
        // Typing the saved key must run the command that ended with it, and no command when none
        // did.
        QTest::keySequence(&window, Keys(c.saved));
        EXPECT_EQ(opened.count(), Keys(c.saved) == Keys(c.open) ? 1 : 0) << "two commands with one key run neither";
        EXPECT_EQ(cropped.count(), Keys(c.saved) == Keys(c.crop) ? 1 : 0);

        // The dialog shows the same settled keys.
        const Kaleon::ShortcutDialog dialog(&helper, kEnglish, nullptr);
        EXPECT_EQ(dialog.editorFor("open")->keySequence(), Keys(c.open));
        EXPECT_EQ(dialog.editorFor("crop")->keySequence(), Keys(c.crop));
    }
}

TEST_F(HotkeysHelperTest, BackspaceOrDeleteAloneClearsAKeyForGood)
{
    struct Case
    {
        const char* fault;
        int key;
        Qt::KeyboardModifiers modifiers;
        // What the command "open" ends with.
        const char* open;
    };
    const Case cases[] = {
        {"backspace_became_the_key", Qt::Key_Backspace, Qt::NoModifier, ""},
        {"delete_became_the_key", Qt::Key_Delete, Qt::NoModifier, ""},
        {"keypad_delete_became_the_key", Qt::Key_Delete, Qt::KeypadModifier, ""},
        {"shift_delete_could_not_be_a_key", Qt::Key_Delete, Qt::ShiftModifier, "Shift+Del"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Reset();
        QFile::remove(Kaleon::HotkeysHelper::settingsFilePath());
        {
            Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
            Kaleon::ShortcutDialog dialog(&helper, kEnglish, nullptr);
            QKeySequenceEdit* open = dialog.editorFor("open");
            ASSERT_NE(open, nullptr);
            // Shown so that the clicked key reaches the field.
            dialog.show();
            QTest::keyClick(open, static_cast<Qt::Key>(c.key), c.modifiers);
            EXPECT_EQ(open->keySequence(), Keys(c.open));
            dialog.accept();
            ASSERT_TRUE(helper.saveHotkeys());
            helper.updateHotkeys();
            EXPECT_EQ(m_open.shortcut(), Keys(c.open)) << "applied";
        }
        // Shipped keys again; the cleared key must come back from the file.
        Reset();
        const Kaleon::HotkeysHelper next(m_parser, {}, nullptr);
        EXPECT_EQ(m_open.shortcut(), Keys(c.open)) << "kept for the next run";
    }
}

TEST_F(HotkeysHelperTest, EnterAndEscapeAloneCloseTheDialogAndAreNeverAKey)
{
    struct Case
    {
        const char* fault;
        // Typed into the field of "open" before the key under test; empty for nothing.
        const char* typed;
        int key;
        Qt::KeyboardModifiers modifiers;
        // How the dialog ends, -1 when it stays open; the key the field shows; the key "open"
        // has once the dialog is done (accepted when it stayed open).
        int result;
        const char* field;
        const char* open;
    };
    const Case cases[] = {
        {"return_became_the_key", "", Qt::Key_Return, Qt::NoModifier, QDialog::Accepted, "Ctrl+O", "Ctrl+O"},
        {"keypad_enter_became_the_key", "", Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted, "Ctrl+O", "Ctrl+O"},
        {"escape_became_the_key", "", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected, "Ctrl+O", "Ctrl+O"},
        {"return_joined_the_key_just_typed", "Ctrl+P", Qt::Key_Return, Qt::NoModifier, QDialog::Accepted, "Ctrl+P",
         "Ctrl+P"},
        {"escape_kept_the_key_just_typed", "Ctrl+P", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected, "Ctrl+P",
         "Ctrl+O"},
        {"ctrl_return_could_not_be_a_key", "", Qt::Key_Return, Qt::ControlModifier, -1, "Ctrl+Return", "Ctrl+Return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Reset();
        // A new helper per case starts from the shipped keys set by Reset.
        Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
        Kaleon::ShortcutDialog dialog(&helper, kEnglish, nullptr);
        QKeySequenceEdit* open = dialog.editorFor("open");
        ASSERT_NE(open, nullptr);
        dialog.show();
        // An empty typed text means no key is typed first.
        if (*c.typed != '\0')
            QTest::keySequence(open, Keys(c.typed));
        QTest::keyClick(open, static_cast<Qt::Key>(c.key), c.modifiers);
        EXPECT_EQ(open->keySequence(), Keys(c.field));
        // Hidden means the key closed the dialog.
        EXPECT_EQ(dialog.isVisible(), c.result < 0);
        if (c.result < 0)
            dialog.accept();
        else
            EXPECT_EQ(dialog.result(), c.result);
        const auto entries = helper.entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].sequence, Keys(c.open));
    }
}

// A parser whose hot-key handler met one action per name, none with a key.
class NamedCommands
{
public:
    // Removing the settings file keeps saved choices of other tests off these commands.
    explicit NamedCommands(const QStringList& names)
    {
        QFile::remove(Kaleon::HotkeysHelper::settingsFilePath());
        m_handler->setHotkeys({});
        m_parser->addHandler(m_handler);
        for (const QString& name : names) {
            m_actions.push_back(std::make_unique<QAction>(name));
            // Tags run tag1, tag2, … in the order of names, as the size is taken after push_back.
            m_actions.back()->setProperty("hotkeyTag", QStringLiteral("tag%1").arg(m_actions.size()));
            m_parser->parseAction(m_actions.back().get());
        }
    }

    App::ActionParser* Parser() const { return m_parser; }

private:
    QObject m_owner;
    App::ActionParser* m_parser = new App::ActionParser(&m_owner);
    App::HotkeyActionHandler* m_handler = new App::HotkeyActionHandler(&m_owner);
    std::vector<std::unique_ptr<QAction>> m_actions;
};

TEST(ShortcutDialogTest, ListsTheCommandsAsTheInterfaceLanguageSortsThem)
{
    const NamedCommands commands(
        {QStringLiteral("Videokurse"), QStringLiteral("Öffnen"), QStringLiteral("Neu"), QStringLiteral("Speichern"),
         QStringLiteral("Ändern"), QStringLiteral("Zoom")});
    // One helper serves every dialog; each dialog sorts the same entries by its own language.
    Kaleon::HotkeysHelper helper(commands.Parser(), {}, nullptr);
    struct Case
    {
        const char* fault;
        const char* language;
        QStringList names;
    };
    // German collates Ä with A and Ö with O.
    const Case cases[] = {
        {"german_umlauts_sorted_after_z", "de_DE",
         {QStringLiteral("Ändern"), QStringLiteral("Neu"), QStringLiteral("Öffnen"), QStringLiteral("Speichern"),
          QStringLiteral("Videokurse"), QStringLiteral("Zoom")}},
        // Swedish puts its letters Ä and Ö after Z: the language decides, not the system.
        {"the_systems_order_instead_of_the_languages", "sv_SE",
         {QStringLiteral("Neu"), QStringLiteral("Speichern"), QStringLiteral("Videokurse"), QStringLiteral("Zoom"),
          QStringLiteral("Ändern"), QStringLiteral("Öffnen")}},
    };
    for (const Case& c : cases) {
        const Kaleon::ShortcutDialog dialog(&helper, QLocale(QString::fromLatin1(c.language)), nullptr);
        // Whole lists are compared as text so a failure prints the full order.
        EXPECT_EQ(ListedNames(dialog).join(", ").toStdString(), c.names.join(", ").toStdString()) << c.fault;
    }
}

TEST(ShortcutDialogTest, TheFieldOfAnUnsetKeyShowsItsWholePlaceholder)
{
    const NamedCommands commands({QStringLiteral("Open")});
    Kaleon::HotkeysHelper helper(commands.Parser(), {}, nullptr);
    for (const char* language : {"en_US", "de_DE"}) {
        SCOPED_TRACE(language);
        // Qt's own texts in the language, as the look-and-feel manager installs them.
        QTranslator qtTexts;
        if (QLatin1String(language) != QLatin1String("en_US")) {
            // Looks up the qtbase file for the locale, with "_" as separator, in Qt's translation
            // folder.
            ASSERT_TRUE(qtTexts.load(QLocale(QString::fromLatin1(language)), QStringLiteral("qtbase"),
                                     QStringLiteral("_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
            QCoreApplication::installTranslator(&qtTexts);
        }
        // Removed at the end of each pass, also when an ASSERT leaves early.
        const auto uninstall = qScopeGuard([&qtTexts] { QCoreApplication::removeTranslator(&qtTexts); });
        Kaleon::ShortcutDialog dialog(&helper, QLocale(QString::fromLatin1(language)), nullptr);
        dialog.show();
        // Exposed, the dialog has laid out its table and fields.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto* field = dialog.editorFor("tag1")->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        const QString placeholder = field->placeholderText();
        // Also proves the German text is in use: only English shows "Press shortcut".
        EXPECT_EQ(placeholder == QLatin1String("Press shortcut"), QLatin1String(language) == QLatin1String("en_US"))
            << placeholder.toStdString();

        // The room QLineEdit leaves its text: inside its frame, its text margins and two pixels a side.
        QStyleOptionFrame frame;
        frame.initFrom(field);
        frame.rect = field->contentsRect();
        frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
        const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field);
        // Two pixels a side, as KeyField's own measurement assumes.
        const int room = contents.width() - field->textMargins().left() - field->textMargins().right() - 2 * 2;
        // The placeholder comes back unelided only when it fits the room.
        EXPECT_EQ(field->fontMetrics().elidedText(placeholder, Qt::ElideRight, room).toStdString(),
                  placeholder.toStdString());
        // And the table shows the whole field, without scrolling.
        const QWidget* viewport = dialog.findChild<QTableWidget*>()->viewport();
        // The field's rectangle must lie inside the table's viewport.
        EXPECT_TRUE(viewport->rect().contains(QRect(field->mapTo(viewport, QPoint()), field->size())));
    }
}

TEST(HotkeyManagerTest, ListsEachLivingHandlerOnce)
{
    // No parent, so the test decides when it dies.
    auto* handler = new App::HotkeyActionHandler(nullptr);
    Kaleon::HotkeyManager::get().addHandler(handler);
    // A second add and a null add leave the list unchanged.
    Kaleon::HotkeyManager::get().addHandler(handler);
    Kaleon::HotkeyManager::get().addHandler(nullptr);
    // The manager is process-wide; no other test here adds to it.
    EXPECT_EQ(Kaleon::HotkeyManager::get().handlers(), QList<App::AbstractHandler*>{handler});
    delete handler;
    // Deleting the handler empties the list without a call to the manager.
    EXPECT_TRUE(Kaleon::HotkeyManager::get().handlers().isEmpty());
}

TEST(FeedbackSenderWrapperTest, TheSurveyIsDueOnceAfterEnoughSavesOrWhenAskedFor)
{
    Kaleon::FeedbackSenderWrapper sender;
    int shown = 0;
    // Counts each time the survey would be shown.
    sender.SetSurveyCallback([&shown] { ++shown; });
    // One save past the threshold checks that the survey is not shown again.
    for (int save = 1; save <= Kaleon::FeedbackSenderWrapper::SAVES_BEFORE_SURVEY + 1; ++save) {
        sender.ProcessSaveSuccess();
        sender.OnNpsRequested(false);
    }
    EXPECT_EQ(shown, 1);
    // A user's own request shows it even after it was shown.
    sender.OnNpsRequested(true);
    EXPECT_EQ(shown, 2);
}

// Factories with the media core's video-data factory alone.
class VideoOnlyFactories : public Proc::ICoreFactories
{
public:
    const boost::intrusive_ptr<Proc::ICodecFactory>& GetCodecFactory() const override { return m_codecs; }
    const boost::intrusive_ptr<Proc::IEffectFactory>& GetEffectFactory() const override { return m_effects; }
    const boost::intrusive_ptr<Proc::IFactoryDataVideo>& GetDataVideoFactory() const override { return m_videos; }
    const boost::intrusive_ptr<Proc::IFilterFactory>& GetFilterFactory() const override { return m_filters; }
    Proc::DeepNeuralFactory* GetNeuralFactory() const override { return nullptr; }
    Kaleon::ResourceManager* GetResourceManager() const override { return nullptr; }
    Kaleon::StockProvider* GetStockProvider() const override { return nullptr; }

    // Public so the test can put the core's factory in; the other factories stay null.
    boost::intrusive_ptr<Proc::IFactoryDataVideo> m_videos;

private:
    boost::intrusive_ptr<Proc::ICodecFactory> m_codecs;
    boost::intrusive_ptr<Proc::IEffectFactory> m_effects;
    boost::intrusive_ptr<Proc::IFilterFactory> m_filters;
};

TEST(StockProviderTest, OpensStockOfItsKindAndNothingOutsideIt)
{
    const QTemporaryDir resources;
    ASSERT_TRUE(QDir(resources.path()).mkpath("stock/backgrounds"));
    // A small image whose width, 8, proves the right file was opened.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(resources.filePath("stock/backgrounds/sky.png"), "PNG"));
    // secret.png lies two levels above the backgrounds folder, where "../../secret.png" would
    // point.
    ASSERT_TRUE(image.save(resources.filePath("secret.png"), "PNG"));

    // The core is started for its video factory and stopped at the end.
    Core::CoreManager::Instance().Initialize({}, {}, nullptr, nullptr);
    VideoOnlyFactories factories;
    factories.m_videos = Core::CoreManager::Instance().GetDataVideoFFFactory();
    const Kaleon::StockProvider stock(&factories, QFile::encodeName(resources.path()).toStdString());

    const auto sky = stock.GetVideo(Kaleon::StockType::Background, "sky.png", true);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->GetWidth(), 8);
    struct Case
    {
        const char* what;
        Kaleon::StockType type;
        const char* name;
    };
    // Each case must give null: overlays has no folder, rain.png no file, the "../" name is
    // refused and kind 9 has no folder.
    for (const Case& c : {Case{"other kind", Kaleon::StockType::Overlay, "sky.png"},
                          Case{"missing", Kaleon::StockType::Background, "rain.png"},
                          Case{"outside its folder", Kaleon::StockType::Background, "../../secret.png"},
                          Case{"unknown kind", static_cast<Kaleon::StockType>(9), "sky.png"}})
        EXPECT_EQ(stock.GetVideo(c.type, c.name, true), nullptr) << c.what;
    Core::CoreManager::Instance().Uninitialize();
}

} // namespace
