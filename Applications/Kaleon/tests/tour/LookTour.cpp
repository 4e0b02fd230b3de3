// A tour of the editor as a person meets it, in one theme and one language (the arguments):
// the editor's own program runs in-process on a fixture photo, and once its window shows, the
// tour opens each menu, each preferences page (the general one with its language list open,
// the files one with the reset button's tool tip), the restart question of a language change,
// the shortcut dialog, the consent dialog, the alert boxes and Qt's own file dialogs with the
// question before a file is replaced. Every screen is saved as <theme>-<locale>-<screen>.png in
// the output folder, and checked on what the X server shows: every visible text must stand out
// from the background it is drawn on by a WCAG 2 contrast ratio of 4.5 at least, every icon of
// a button without text by 3, and no button may show neither text nor icon. In German no text
// may be the English source of a text that has a German translation (the program's catalogues
// and Qt's). Modal dialogs are inspected from inside their own loop and closed by the tour.
// Exits 0 only when every screen was seen and passed, and the editor ended cleanly.

#include "../EditorRun.h"
#include "Contrast.h"
#include "EnableStatisticsDialog.h"
#include "MainWindow.h"

#include "Corvel/CorvelAlertBox.h"
#include "Util/AlertBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QWindow>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kTextContrast = 4.5;
constexpr double kIconContrast = 3.0;
constexpr int kGiveUpMs = 60000;
// How long the tour may take from one screen to the next.
constexpr unsigned kScreenBoundS = 60;

QString s_theme;
QString s_locale;
QString s_output;
int s_screens = 0;
std::vector<std::string> s_faults;
bool s_finished = false;

void Fault(const QString& screen, const QString& what)
{
    s_faults.push_back((screen + QStringLiteral(": ") + what).toStdString());
    std::fprintf(stderr, "%s: %s\n", qPrintable(screen), qPrintable(what));
}

// Lets events run until done() holds or the time is up (room for two busy cores).
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool Exposed(const QWidget* widget)
{
    return widget != nullptr && widget->isVisible() && widget->windowHandle() != nullptr &&
           widget->windowHandle()->isExposed();
}

// Lets shown windows reach the screen: exposed, laid out and painted. False when one of them
// closed meanwhile.
bool Settle(const QList<QWidget*>& windows)
{
    QList<QPointer<QWidget>> guarded;
    for (QWidget* window : windows)
        guarded.append(window);
    const auto shown = [&guarded] {
        return std::all_of(guarded.begin(), guarded.end(), [](const QPointer<QWidget>& w) { return Exposed(w); });
    };
    WaitUntil(shown);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return shown();
}

struct TextArea
{
    QString what;
    QRect global;
    double needed;
    // What the person reads there, as the widget holds it (with its & marks).
    QString text;
};

QRect Global(const QWidget* widget, const QRect& local)
{
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// The part of a widget that can be seen through its parents.
QRect Visible(const QWidget* widget, const QRect& local)
{
    return Global(widget, local.intersected(widget->visibleRegion().boundingRect()));
}

QString Describe(const QWidget* widget, const QString& text)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

void AddMenuItems(const QWidget* menu, std::vector<TextArea>& areas)
{
    const auto* bar = qobject_cast<const QMenuBar*>(menu);
    const auto* popup = qobject_cast<const QMenu*>(menu);
    for (QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator() || action->text().isEmpty())
            continue;
        QRect item = bar != nullptr ? bar->actionGeometry(action) : popup->actionGeometry(action);
        if (item.isEmpty())
            continue;
        areas.push_back(
            {Describe(menu, action->text()), Global(menu, item.adjusted(2, 1, -2, -1)), kTextContrast, action->text()});
        // The key beside the item reads in the interface language as well ("Strg+O").
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        if (!keys.isEmpty())
            areas.push_back({Describe(menu, keys), {}, 0.0, keys});
    }
}

void AddItemView(const QAbstractItemView* view, std::vector<TextArea>& areas)
{
    const QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return;
    const QWidget* port = view->viewport();
    const int lineHeight = view->fontMetrics().height();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect whole = view->visualRect(index);
            const QRect cell = whole.intersected(port->rect());
            // A row whose text line the view's edge cuts is not read, however little of it shows
            // (the font's height decides that).
            const int lineTop = whole.center().y() - lineHeight / 2;
            const bool lineShown = lineTop >= 0 && lineTop + lineHeight <= port->height();
            if (text.isEmpty() || cell.isEmpty() || !lineShown || view->indexWidget(index) != nullptr)
                continue;
            areas.push_back({Describe(view, text), Visible(port, cell.adjusted(1, 1, -1, -1)), kTextContrast, text});
        }
    }
}

void AddHeader(const QHeaderView* header, std::vector<TextArea>& areas)
{
    if (!header->isVisible())
        return;
    for (int section = 0; section < header->count(); ++section) {
        const QString text = header->model()->headerData(section, header->orientation()).toString();
        if (text.isEmpty())
            continue;
        const QRect cell = header->orientation() == Qt::Horizontal
                               ? QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                                       header->height())
                               : QRect(0, header->sectionViewportPosition(section), header->width(),
                                       header->sectionSize(section));
        areas.push_back({Describe(header, text), Visible(header->viewport(), cell.adjusted(2, 2, -2, -2)),
                         kTextContrast, text});
    }
}

// Every text a person can see in a window, and every icon that stands for a text.
void CollectAreas(QWidget* window, const QString& screen, std::vector<TextArea>& areas)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // A dialog is a child of the main window yet a window of its own, checked on its own.
        if (widget->window() != window || !widget->isVisible() || widget->visibleRegion().isEmpty())
            continue;
        if (qobject_cast<QMenuBar*>(widget) != nullptr || qobject_cast<QMenu*>(widget) != nullptr) {
            AddMenuItems(widget, areas);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QRect text = label->wordWrap() ? label->contentsRect()
                                                 : label->style()->itemTextRect(label->fontMetrics(),
                                                                                label->contentsRect(),
                                                                                static_cast<int>(label->alignment()),
                                                                                label->isEnabled(), label->text());
            areas.push_back({Describe(label, label->text()), Visible(label, text), kTextContrast, label->text()});
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const bool hasIcon = !button->icon().isNull() && !button->icon().pixmap(button->iconSize()).isNull();
            if (button->text().isEmpty() && !hasIcon) {
                Fault(screen, Describe(button, QString()) + QStringLiteral(" shows neither text nor icon"));
                continue;
            }
            // An icon of a control that cannot be used now need not stand out (WCAG exempts
            // inactive components): the file dialog's Back while there is no way back.
            if (button->text().isEmpty() && !button->isEnabled())
                continue;
            QRect inside = button->rect().adjusted(3, 3, -3, -3);
            if (auto* box = qobject_cast<QCheckBox*>(button)) {
                QStyleOptionButton option;
                option.initFrom(box);
                option.text = box->text();
                inside = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            }
            areas.push_back({Describe(button, button->text()), Visible(button, inside),
                             button->text().isEmpty() ? kIconContrast : kTextContrast, button->text()});
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (!edit->text().isEmpty())
                areas.push_back({Describe(edit, edit->text()), Visible(edit, edit->rect().adjusted(3, 3, -3, -3)),
                                 kTextContrast, edit->text()});
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (!combo->currentText().isEmpty())
                areas.push_back({Describe(combo, combo->currentText()),
                                 Visible(combo, combo->rect().adjusted(3, 3, -28, -3)), kTextContrast,
                                 combo->currentText()});
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            AddHeader(header, areas);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            AddItemView(view, areas);
        }
    }
}

// ---- German throughout

// Texts that may show in English on a German screen, each with why. Texts whose German
// translation is the same ("OK") need no entry.
const std::pair<const char*, const char*> kSameInGerman[] = {
    {"English", "a language is listed by its own name"},
    {"Tarsel Kaleon", "the product's name"},
    {"Feedback", "the word German uses too"},
};

// Qt's translation contexts of the texts its own widgets show in the tour: standard buttons,
// message boxes, the file dialog with its list and the key names beside menu items.
const char* const kQtContexts[] = {"QPlatformTheme", "QMessageBox", "QDialogButtonBox", "QFileDialog",
                                   "QFileSystemModel", "QShortcut", "QLineEdit", "QComboBox"};

// The English texts that have a German translation, which a German screen therefore must not
// show: the program's own, from its German catalogues, and Qt's, from Qt's German catalogue.
class EnglishTexts
{
public:
    EnglishTexts()
    {
        const QDir folder(QStringLiteral(KALEON_GERMAN_CATALOGUES));
        for (const QString& name : folder.entryList({QStringLiteral("*.ts")}, QDir::Files))
            Read(folder.filePath(name));
        m_qtLoaded = m_qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        for (const auto& [text, why] : kSameInGerman)
            m_allowed.insert(QString::fromUtf8(text));
    }

    bool QtLoaded() const { return m_qtLoaded; }

    // Whether text is the English of a text that German shows otherwise.
    bool IsEnglish(const QString& text) const
    {
        if (text.trimmed().isEmpty() || m_allowed.contains(text) || m_allowed.contains(Plain(text)))
            return false;
        // A German text may spell an English one of another context ("Info").
        if (m_german.contains(text) || m_german.contains(Plain(text)))
            return false;
        if (m_own.contains(text) || m_own.contains(Plain(text)))
            return true;
        for (const char* context : kQtContexts) {
            const QString german = m_qt.translate(context, text.toUtf8().constData());
            if (!german.isEmpty() && german != text)
                return true;
        }
        return false;
    }

private:
    static QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

    void Read(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                const QString german = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (finished && !german.isEmpty() && german != source) {
                    m_own.insert(source);
                    m_own.insert(Plain(source));
                    m_german.insert(german);
                }
            }
        }
    }

    QSet<QString> m_own;
    QSet<QString> m_german;
    QSet<QString> m_allowed;
    QTranslator m_qt;
    bool m_qtLoaded = false;
};

// On a German screen, every text a person reads there that is still its English source.
void CheckGerman(const QString& screen, QWidget* window, const std::vector<TextArea>& areas)
{
    static const EnglishTexts english;
    if (!english.QtLoaded()) {
        static bool told = false;
        if (!std::exchange(told, true))
            Fault(screen, QStringLiteral("Qt's German catalogue is not installed"));
    }
    QStringList texts;
    if (window->isWindow() && window->windowType() == Qt::Dialog)
        texts << window->windowTitle();
    for (const TextArea& area : areas) {
        texts << area.text;
        // A key sequence reads as its parts ("Ctrl", "O").
        if (area.text.contains(QLatin1Char('+')))
            texts << area.text.split(QLatin1Char('+'));
    }
    for (const QString& text : texts) {
        if (english.IsEnglish(text))
            Fault(screen, QStringLiteral("\"%1\" is English").arg(text));
    }
}

// Grabs the screen, saves the windows' part of it and checks every text in it. Windows later in
// the list lie above earlier ones; what they hide is not checked.
void Inspect(const QString& screen, const QList<QWidget*>& windows)
{
    TestSupport::Awaiting("the tour to get past the screen " + screen.toStdString(), kScreenBoundS);
    if (!Settle(windows)) {
        Fault(screen, QStringLiteral("a window closed before it could be seen"));
        return;
    }
    ++s_screens;
    QScreen* display = QGuiApplication::primaryScreen();
    const QImage shot = display->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatio();
    const auto toShot = [&](const QRect& global) {
        const QRect local = global.translated(-display->geometry().topLeft());
        return QRect((local.topLeft() * ratio), (local.size() * ratio));
    };

    QRect covered;
    for (QWidget* window : windows)
        covered |= window->frameGeometry();
    const QString file = QDir(s_output).filePath(
        QStringLiteral("%1-%2-%3.png").arg(s_theme, s_locale, screen));
    if (!shot.copy(toShot(covered.adjusted(-8, -8, 8, 8))).save(file))
        Fault(screen, QStringLiteral("cannot save ") + file);

    for (int i = 0; i < windows.size(); ++i) {
        std::vector<TextArea> areas;
        CollectAreas(windows[i], screen, areas);
        if (s_locale == QLatin1String("de_DE"))
            CheckGerman(screen, windows[i], areas);
        for (const TextArea& area : areas) {
            bool hidden = false;
            for (int above = i + 1; above < windows.size(); ++above)
                hidden = hidden || windows[above]->frameGeometry().intersects(area.global);
            if (hidden || area.global.isEmpty())
                continue;
            const LookTour::AreaContrast seen = LookTour::MeasureArea(shot, toShot(area.global));
            if (seen.ratio < area.needed)
                Fault(screen, QStringLiteral("%1: contrast %2 (%3 on %4), at least %5 needed")
                                  .arg(area.what)
                                  .arg(seen.ratio, 0, 'f', 2)
                                  .arg(seen.strongest.name(), seen.background.name())
                                  .arg(area.needed));
        }
    }
}

Kaleon::MainWindow* FindMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Kaleon::MainWindow*>(widget))
            return window;
    }
    return nullptr;
}

template <class T>
T* ShownTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found != nullptr && found->isVisible())
            return found;
    }
    return nullptr;
}

// Runs inspect once a modal window of type T shows, from inside the modal loop that open()
// starts; inspect must close the window. A window that never shows is a fault.
template <class T>
void WhileModal(const QString& screen, const std::function<void()>& open, const std::function<void(T&)>& inspect)
{
    bool seen = false;
    // The timer dies with this call: when open() starts no loop, it never fires.
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        if (!WaitUntil([] { return ShownTopLevel<T>() != nullptr; })) {
            Fault(screen, QStringLiteral("never showed"));
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        seen = true;
        inspect(*ShownTopLevel<T>());
    });
    inside.start(0);
    open();
    if (!seen)
        Fault(screen, QStringLiteral("no window was opened"));
}

QWidget* ShownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QAction* Action(QWidget* window, const char* name)
{
    auto* action = window->findChild<QAction*>(QLatin1String(name));
    if (action == nullptr)
        Fault(QString::fromLatin1(name), QStringLiteral("no such action"));
    return action;
}

// WhileModal for the window that one of the main window's actions opens.
template <class T>
void WhileActionModal(QWidget& window, const char* actionName, const QString& screen,
                      const std::function<void(T&)>& inspect)
{
    if (QAction* action = Action(&window, actionName))
        WhileModal<T>(screen, [action] { action->trigger(); }, inspect);
}

void TourMenus(Kaleon::MainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (menu == nullptr || !title->isVisible())
            continue;
        bar->setActiveAction(title);
        if (!WaitUntil([menu] { return Exposed(menu); })) {
            Fault(menu->objectName(), QStringLiteral("did not open"));
            continue;
        }
        // The first enabled item shows the look under the mouse.
        for (QAction* item : menu->actions()) {
            if (item->isEnabled() && !item->isSeparator() && item->isVisible()) {
                menu->setActiveAction(item);
                break;
            }
        }
        Inspect(QStringLiteral("menu-") + menu->objectName(), {&window, menu});
        // Each submenu beside its item, as the mouse on the item opens it.
        for (QAction* item : menu->actions()) {
            QMenu* sub = item->menu();
            if (sub == nullptr || !item->isVisible() || !item->isEnabled())
                continue;
            menu->setActiveAction(item);
            sub->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
            if (WaitUntil([sub] { return Exposed(sub); }))
                Inspect(QStringLiteral("menu-") + sub->objectName(), {&window, menu, sub});
            else
                Fault(sub->objectName(), QStringLiteral("did not open"));
            sub->hide();
        }
        menu->hide();
        WaitUntil([menu] { return !menu->isVisible(); });
    }
}

void TourPreferences(Kaleon::MainWindow& window)
{
    WhileActionModal<QDialog>(window, "actionPreferences", QStringLiteral("preferences"), [&window](QDialog& dialog) {
        auto* languages = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxLanguages"));
        auto* files = dialog.findChild<QPushButton*>(QStringLiteral("filesSettingButton"));
        auto* general = dialog.findChild<QPushButton*>(QStringLiteral("generalSettingsButton"));
        if (languages == nullptr || files == nullptr || general == nullptr) {
            Fault(QStringLiteral("preferences"), QStringLiteral("not the preferences dialog"));
            dialog.reject();
            return;
        }
        Inspect(QStringLiteral("preferences-general"), {&window, &dialog});

        languages->showPopup();
        QWidget* popup = languages->view()->window();
        if (WaitUntil([popup] { return Exposed(popup); })) {
            // The mouse over the row that is not chosen shows the hover look beside the check mark.
            const int other = languages->currentIndex() == 0 ? 1 : 0;
            const QRect row = languages->view()->visualRect(languages->model()->index(other, 0));
            QCursor::setPos(languages->view()->viewport()->mapToGlobal(row.center()));
            Inspect(QStringLiteral("preferences-languages"), {&window, &dialog, popup});
            QCursor::setPos(window.mapToGlobal(QPoint(5, window.height() - 5)));
        } else {
            Fault(QStringLiteral("preferences-languages"), QStringLiteral("the list did not open"));
        }
        languages->hidePopup();

        files->click();
        // The reset button's tool tip, as the mouse resting on it shows it.
        auto* reset = dialog.findChild<QPushButton*>(QStringLiteral("tempDirResetButton"));
        QWidget* tip = nullptr;
        if (reset != nullptr && WaitUntil([&dialog] { return Exposed(&dialog); })) {
            QCursor::setPos(reset->mapToGlobal(reset->rect().center()));
            WaitUntil([&tip] { return (tip = ShownToolTip()) != nullptr; });
        }
        if (tip == nullptr)
            Fault(QStringLiteral("preferences-files"), QStringLiteral("the reset button shows no tool tip"));
        Inspect(QStringLiteral("preferences-files"),
                tip != nullptr ? QList<QWidget*>{&window, &dialog, tip} : QList<QWidget*>{&window, &dialog});
        QToolTip::hideText();
        QCursor::setPos(window.mapToGlobal(QPoint(5, window.height() - 5)));
        general->click();

        // Choosing the other language asks for a restart; the tour declines it.
        const int other = languages->currentIndex() == 0 ? 1 : 0;
        languages->setCurrentIndex(other);
        auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("acceptButton"));
        if (apply == nullptr) {
            Fault(QStringLiteral("alert-restart"), QStringLiteral("the dialog has no Apply button"));
            dialog.reject();
            return;
        }
        WhileModal<Corvel::CorvelAlertBox>(QStringLiteral("alert-restart"), [apply] { apply->click(); },
                                           [&window, &dialog](Corvel::CorvelAlertBox& box) {
            Inspect(QStringLiteral("alert-restart"), {&window, &dialog, &box});
            box.Button(1)->click();
        });
        if (dialog.isVisible())
            dialog.reject();
    });
}

void TourShortcuts(Kaleon::MainWindow& window)
{
    WhileActionModal<QDialog>(window, "actionShortcuts", QStringLiteral("shortcuts"), [&window](QDialog& dialog) {
        Inspect(QStringLiteral("shortcuts"), {&window, &dialog});
        dialog.reject();
    });
}

void TourAlerts(Kaleon::MainWindow& window)
{
    struct Case
    {
        const char* screen;
        const char* action;
    };
    // Each opens one of the program's own alert boxes on the fixture photo.
    const Case cases[] = {
        {"alert-file-information", "actionFile_information"},
        {"alert-upload", "actionShare"},
        {"alert-about", "actionAbout"},
        {"alert-no-address", "actionHelp_Topics"},
        {"alert-updates", "actionCheck_For_Updates"},
        {"alert-feedback", "actionFeedback"},
    };
    for (const Case& c : cases) {
        const QString screen = QString::fromLatin1(c.screen);
        WhileActionModal<QMessageBox>(window, c.action, screen, [&window, &screen](QMessageBox& box) {
            Inspect(screen, {&window, &box});
            box.done(QMessageBox::Cancel);
        });
    }

    // The error and question levels of the plain alert box, with texts the program shows.
    Util::AlertBox error(Util::AlertBox::Error, QStringLiteral("Kaleon"),
                         QCoreApplication::translate("Kaleon::WorkspaceWindow",
                                                     "\"%1\" cannot be opened: the file does not exist.")
                             .arg(QStringLiteral("photo.png")),
                         QMessageBox::Ok, &window);
    error.show();
    Inspect(QStringLiteral("alert-error"), {&window, &error});
    error.hide();
    Util::AlertBox question(Util::AlertBox::Question, QString(),
                            QCoreApplication::translate("dialog_programRestart",
                                                        "The program needs to restart to apply this change."),
                            QMessageBox::Ok | QMessageBox::Cancel, &window);
    question.show();
    Inspect(QStringLiteral("alert-question"), {&window, &question});
    question.hide();
}

// Qt's own file dialogs, and the question the save dialog asks before it replaces a file.
void TourFileDialogs(Kaleon::MainWindow& window)
{
    WhileActionModal<QFileDialog>(window, "actionOpen", QStringLiteral("dialog-open"), [&window](QFileDialog& dialog) {
        Inspect(QStringLiteral("dialog-open"), {&window, &dialog});
        dialog.reject();
    });
    WhileActionModal<QFileDialog>(window, "actionSave_as", QStringLiteral("dialog-save-as"),
                                  [&window](QFileDialog& dialog) {
        Inspect(QStringLiteral("dialog-save-as"), {&window, &dialog});
        // The fixture photo's own name is taken: the dialog asks, and the tour keeps the file.
        dialog.selectFile(QStringLiteral("fixture.png"));
        // selectFile leaves the name field as it is while the field has the focus.
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("fixture.png"));
        QDialog& asking = dialog;
        WhileModal<QMessageBox>(QStringLiteral("alert-overwrite"), [&asking] { asking.accept(); },
                                [&window, &dialog](QMessageBox& box) {
            Inspect(QStringLiteral("alert-overwrite"), {&window, &dialog, &box});
            box.done(QMessageBox::No);
        });
        if (dialog.isVisible())
            dialog.reject();
    });
}

void TourConsent(Kaleon::MainWindow& window)
{
    Kaleon::EnableStatisticsDialog consent(&window);
    consent.show();
    Inspect(QStringLiteral("consent"), {&window, &consent});
    consent.hide();
}

void Tour()
{
    Kaleon::MainWindow& window = *FindMainWindow();
    Inspect(QStringLiteral("main"), {&window});
    TourMenus(window);
    TourPreferences(window);
    TourShortcuts(window);
    TourAlerts(window);
    TourFileDialogs(window);
    TourConsent(window);
    s_finished = true;
    ShellTestSupport::CloseMainWindow(window);
}

void Watch()
{
    static QElapsedTimer clock;
    clock.start();
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        Kaleon::MainWindow* window = FindMainWindow();
        const bool ready = window != nullptr && Exposed(window) &&
                           window->findChild<QWidget*>(QStringLiteral("imageView")) != nullptr;
        if (!ready && clock.elapsed() < kGiveUpMs)
            return;
        poll->stop();
        if (!ready) {
            std::fprintf(stderr, "The main window never showed\n");
            QApplication::exit(3);
            return;
        }
        Tour();
    });
    poll->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <theme> <locale> <output folder>\n", argv[0]);
        return 2;
    }
    s_theme = QString::fromLocal8Bit(argv[1]);
    s_locale = QString::fromLocal8Bit(argv[2]);
    s_output = QDir(QString::fromLocal8Bit(argv[3])).absolutePath();
    QDir().mkpath(s_output);

    // A profile of its own with the theme and language chosen and the statistics question
    // answered, an offline network and a fixture photo.
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    const QString settings = profile.Path("config/Tarsel/Kaleon/Kaleon.ini");
    QDir().mkpath(QFileInfo(settings).path());
    QFile seeded(settings);
    if (!seeded.open(QIODevice::WriteOnly) ||
        seeded.write(QStringLiteral("[General]\nsendStatistics=true\ntheme=%1\nlocale=%2\n")
                         .arg(s_theme, s_locale)
                         .toUtf8()) < 0)
        return 2;
    seeded.close();
    // A landscape of a few bands, so that the workspace shows a photo and not a flat colour.
    QImage fixture(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < fixture.height(); ++y)
        for (int x = 0; x < fixture.width(); ++x)
            fixture.setPixelColor(x, y, y < 90 ? QColor(120, 170, 220) : QColor(60, 120 + x % 40, 60));
    TestSupport::Awaiting("the main window to show the photo", ShellTestSupport::kShowBoundS);
    const int result = ShellTestSupport::Ended(ShellTestSupport::RunEditorOffline(profile, fixture, argv[0]));
    if (result != 0)
        return result;
    if (!s_finished) {
        std::fprintf(stderr, "The tour did not finish\n");
        return 4;
    }
    std::fprintf(stderr, "%d screens in %s, %s; %zu faults\n", s_screens, qPrintable(s_theme), qPrintable(s_locale),
                 s_faults.size());
    return s_faults.empty() ? 0 : 1;
}
