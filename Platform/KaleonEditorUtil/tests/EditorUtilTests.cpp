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
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace {

QKeySequence Keys(const char* text)
{
    return QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText);
}

class HotkeysHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(Kaleon::HotkeysHelper::settingsFilePath());
        m_handler->setHotkeys({{"open", Keys("Ctrl+O")}, {"crop", Keys("C")}});
        m_parser->addHandler(m_handler);
        m_open.setProperty("hotkeyTag", "open");
        m_parser->parseAction(&m_open);
    }

    QObject m_owner;
    App::ActionParser* m_parser = new App::ActionParser(&m_owner);
    App::HotkeyActionHandler* m_handler = new App::HotkeyActionHandler(&m_owner);
    QAction m_open{QStringLiteral("&Open")};
};

TEST_F(HotkeysHelperTest, SavedChoicesReachTheHandlersOfTheNextRun)
{
    {
        Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
        EXPECT_EQ(helper.setHotkey("open", Keys("C")), QStringList{"crop"}) << "one key runs one command";
        ASSERT_TRUE(helper.saveHotkeys());
        EXPECT_EQ(m_open.shortcut(), Keys("Ctrl+O")) << "nothing changes before updateHotkeys";
        helper.updateHotkeys();
        EXPECT_EQ(m_open.shortcut(), Keys("C"));
    }
    m_handler->setHotkeys({{"open", Keys("Ctrl+O")}, {"crop", Keys("C")}});
    const Kaleon::HotkeysHelper next(m_parser, {}, nullptr);
    EXPECT_EQ(m_open.shortcut(), Keys("C"));
    EXPECT_EQ(m_handler->hotkeys().at("crop"), QKeySequence());
    const auto entries = next.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "crop") << "a command never met is named by its tag";
    EXPECT_EQ(entries[1].name, "Open");
}

TEST_F(HotkeysHelperTest, TheDialogHandsOverItsChangesOnlyWhenAccepted)
{
    Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
    std::vector<std::string> events;
    for (const bool accept : {false, true}) {
        Kaleon::ShortcutDialog dialog(&helper, nullptr);
        QObject::connect(&dialog, &Kaleon::ShortcutDialog::trackEventString,
                         [&events](const std::string& name, const std::map<std::string, std::string>& params) {
                             events.push_back(name + " " + params.at("hotkey") + "=" + params.at("value"));
                         });
        ASSERT_NE(dialog.editorFor("open"), nullptr);
        dialog.editorFor("open")->setKeySequence(Keys("Ctrl+P"));
        accept ? dialog.accept() : dialog.reject();
        const auto entries = helper.entries();
        EXPECT_EQ(entries[1].sequence, accept ? Keys("Ctrl+P") : Keys("Ctrl+O")) << accept;
    }
    EXPECT_EQ(events, std::vector<std::string>{"hotkeyChanged open=Ctrl+P"});
}

// The names the dialog lists, in its order.
QStringList ListedNames(const Kaleon::ShortcutDialog& dialog)
{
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
    other->menuAction()->setVisible(false);
    m_parser->parseMenuBar(&bar);

    Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
    const Kaleon::ShortcutDialog dialog(&helper, nullptr);
    EXPECT_EQ(ListedNames(dialog), (QStringList{"crop", "Exit", "Open"}));
    ASSERT_NE(dialog.editorFor("quit"), nullptr);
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
    const Case cases[] = {
        {"yes_moves_the_key", QMessageBox::Yes, "C", ""},
        {"no_keeps_both_keys", QMessageBox::No, "Ctrl+O", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Kaleon::HotkeysHelper helper(m_parser, {}, nullptr);
        Kaleon::ShortcutDialog dialog(&helper, nullptr);
        QKeySequenceEdit* open = dialog.editorFor("open");
        ASSERT_NE(open, nullptr);
        QString asked;
        const TestSupport::ModalAnswerer<QMessageBox> answerer([&](QMessageBox& box) {
            asked = box.text();
            box.button(c.press)->click();
        });
        open->setKeySequence(Keys("C"));
        emit open->editingFinished();
        EXPECT_TRUE(answerer.Shown());
        EXPECT_TRUE(asked.contains("\"crop\"")) << asked.toStdString();
        EXPECT_EQ(open->keySequence(), Keys(c.open));
        EXPECT_EQ(dialog.editorFor("crop")->keySequence(), Keys(c.crop));
        dialog.accept();
        const auto entries = helper.entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].sequence, Keys(c.crop));
        EXPECT_EQ(entries[1].sequence, Keys(c.open));
    }
}

TEST(HotkeyManagerTest, ListsEachLivingHandlerOnce)
{
    auto* handler = new App::HotkeyActionHandler(nullptr);
    Kaleon::HotkeyManager::get().addHandler(handler);
    Kaleon::HotkeyManager::get().addHandler(handler);
    Kaleon::HotkeyManager::get().addHandler(nullptr);
    EXPECT_EQ(Kaleon::HotkeyManager::get().handlers(), QList<App::AbstractHandler*>{handler});
    delete handler;
    EXPECT_TRUE(Kaleon::HotkeyManager::get().handlers().isEmpty());
}

TEST(FeedbackSenderWrapperTest, TheSurveyIsDueOnceAfterEnoughSavesOrWhenAskedFor)
{
    Kaleon::FeedbackSenderWrapper sender;
    int shown = 0;
    sender.SetSurveyCallback([&shown] { ++shown; });
    for (int save = 1; save <= Kaleon::FeedbackSenderWrapper::SAVES_BEFORE_SURVEY + 1; ++save) {
        sender.ProcessSaveSuccess();
        sender.OnNpsRequested(false);
    }
    EXPECT_EQ(shown, 1);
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
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(resources.filePath("stock/backgrounds/sky.png"), "PNG"));
    ASSERT_TRUE(image.save(resources.filePath("secret.png"), "PNG"));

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
    for (const Case& c : {Case{"other kind", Kaleon::StockType::Overlay, "sky.png"},
                          Case{"missing", Kaleon::StockType::Background, "rain.png"},
                          Case{"outside its folder", Kaleon::StockType::Background, "../../secret.png"},
                          Case{"unknown kind", static_cast<Kaleon::StockType>(9), "sky.png"}})
        EXPECT_EQ(stock.GetVideo(c.type, c.name, true), nullptr) << c.what;
    Core::CoreManager::Instance().Uninitialize();
}

} // namespace
