#include "App/ActionHandlers.h"

#include "App/ILinksOpener.h"
#include "Core/JsonReader.h"
#include "Core/NativeLanguageNames.h"
#include "ILookAndFeelManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QRegularExpression>

#include <algorithm>

namespace App {

namespace {

// A language is listed by the name it has in itself, so that a person finds theirs whatever the
// current language; a locale without one is listed by its key.
std::string NativeLanguageName(const std::string& locale)
{
    for (const auto& [key, name] : Core::kNativeLanguageNames) {
        if (locale == key)
            return name;
    }
    return locale;
}

} // namespace

PlatformActionHandler::PlatformActionHandler(QObject* parent) : AbstractHandler(parent) {}
PlatformActionHandler::~PlatformActionHandler() = default;

void PlatformActionHandler::handleAction(QAction* action)
{
    // A submenu carries its tags on the menu, not on the action that opens it.
    QVariant platforms = action->property("platformTag");
    if (!platforms.isValid() && action->menu() != nullptr)
        platforms = action->menu()->property("platformTag");
    const QStringList words =
        platforms.toString().split(QRegularExpression(QStringLiteral("[,|\\s]+")), Qt::SkipEmptyParts);
    // The menus know the desktop layout as "win"; this system shows it.
    const bool otherPlatform = platforms.isValid() && !words.contains(QStringLiteral("linux"), Qt::CaseInsensitive) &&
                               !words.contains(QStringLiteral("win"), Qt::CaseInsensitive);
    if (otherPlatform || action->property("macSpecificTag").toBool())
        action->setVisible(false);
}

LookAndFeelActionHandler::LookAndFeelActionHandler(std::shared_ptr<ILookAndFeelManager> manager, QObject* parent)
    : AbstractHandler(parent), m_manager(std::move(manager))
{
}

LookAndFeelActionHandler::~LookAndFeelActionHandler() = default;

void LookAndFeelActionHandler::handleAction(QAction* action)
{
    QMenu* menu = action->menu();
    if (m_manager == nullptr || menu == nullptr || m_menus.contains(menu))
        return;
    // The main window tags the menu; a tag on the action that opens it counts as well.
    QString kind = action->property("lafMenu").toString();
    if (kind.isEmpty())
        kind = menu->property("lafMenu").toString();
    const bool locales = kind == QLatin1String("locale");
    if (!locales && kind != QLatin1String("theme"))
        return;
    m_menus.insert(menu);
    connect(menu, &QObject::destroyed, this, [this, menu] { m_menus.remove(menu); });

    auto* group = new QActionGroup(menu);
    const std::string current = locales ? m_manager->GetCurrentLocale() : m_manager->GetCurrentTheme();
    for (const std::string& key : locales ? m_manager->GetLocales() : m_manager->GetThemes()) {
        const QString label =
            QString::fromStdString(locales ? NativeLanguageName(key) : m_manager->GetLocalizedThemeName(key));
        QAction* entry = menu->addAction(label);
        entry->setCheckable(true);
        entry->setChecked(key == current);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, key, locales] {
            if (locales)
                setLocale(key);
            else
                m_manager->SetTheme(key);
        });
    }
}

void LookAndFeelActionHandler::setLocale(const std::string& locale)
{
    if (m_manager == nullptr)
        return;
    m_manager->SetLocale(locale);
    emit localeChanged(m_manager->GetCurrentLocale());
}

namespace {

void ReadHotkeys(const QJsonObject& keys, std::map<QString, QKeySequence>& into)
{
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it.value().isObject())
            ReadHotkeys(it.value().toObject(), into);
        else
            into[it.key()] = QKeySequence(it.value().toString(), QKeySequence::PortableText);
    }
}

bool IsShown(const QAction* action);

// A menu shows when the action that opens it shows; another widget when neither it nor a widget
// it lies in up to its window was hidden on purpose (a window not shown yet counts as shown).
bool IsShown(const QWidget* widget)
{
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        return IsShown(menu->menuAction());
    for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return true;
}

// Visible, and in no menu or in one that shows.
bool IsShown(const QAction* action)
{
    if (!action->isVisible())
        return false;
    const QList<QWidget*> places = action->associatedWidgets();
    return places.isEmpty() ||
           std::any_of(places.begin(), places.end(), [](const QWidget* place) { return IsShown(place); });
}

bool IsShown(const QObject* object)
{
    if (const auto* action = qobject_cast<const QAction*>(object))
        return IsShown(action);
    return IsShown(static_cast<const QWidget*>(object));
}

} // namespace

HotkeyActionHandler::HotkeyActionHandler(QObject* parent) : AbstractHandler(parent)
{
    QFile table(QStringLiteral(":/Common/configs/Hotkeys.json"));
    if (table.open(QIODevice::ReadOnly))
        ReadHotkeys(Core::JsonReader::Read(table).object(), m_hotkeys);
}

HotkeyActionHandler::~HotkeyActionHandler() = default;
IHotkeyEditor::~IHotkeyEditor() = default;

void HotkeyActionHandler::handleAction(QAction* action) { apply(action); }

void HotkeyActionHandler::handleControl(QAbstractButton* button) { apply(button); }

void HotkeyActionHandler::apply(QObject* object)
{
    const QString tag = object->property("hotkeyTag").toString();
    if (tag.isEmpty())
        return;
    if (!m_tagged.contains(object))
        m_tagged.append(object);
    const auto found = m_hotkeys.find(tag);
    if (found == m_hotkeys.end())
        return;
    // A command of another system, in a menu that never shows, would make its key ambiguous.
    const QKeySequence keys = IsShown(object) ? found->second : QKeySequence();
    if (auto* action = qobject_cast<QAction*>(object))
        action->setShortcut(keys);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setShortcut(keys);
}

void HotkeyActionHandler::setHotkeys(std::map<QString, QKeySequence> hotkeys)
{
    m_hotkeys = std::move(hotkeys);
    m_tagged.removeAll(nullptr);
    for (const QPointer<QObject>& object : QList<QPointer<QObject>>(m_tagged)) {
        if (object)
            apply(object);
    }
}

const std::map<QString, QKeySequence>& HotkeyActionHandler::hotkeys() const { return m_hotkeys; }

std::map<QString, QString> HotkeyActionHandler::hotkeyNames() const
{
    std::map<QString, QString> names;
    for (const QPointer<QObject>& object : m_tagged) {
        if (!object || !IsShown(object.data()))
            continue;
        QString text;
        if (auto* action = qobject_cast<QAction*>(object))
            text = action->iconText();
        else if (auto* button = qobject_cast<QAbstractButton*>(object))
            text = button->text();
        text.remove(QLatin1Char('&'));
        QString& name = names[object->property("hotkeyTag").toString()];
        if (name.isEmpty())
            name = text;
    }
    return names;
}

QSet<QString> HotkeyActionHandler::hiddenHotkeys() const
{
    QSet<QString> hidden;
    QSet<QString> shown;
    for (const QPointer<QObject>& object : m_tagged) {
        if (object)
            (IsShown(object.data()) ? shown : hidden).insert(object->property("hotkeyTag").toString());
    }
    return hidden.subtract(shown);
}

LinksActionHandler::LinksActionHandler(std::shared_ptr<ILinksOpener> opener, QObject* parent)
    : AbstractHandler(parent), m_opener(std::move(opener))
{
}

LinksActionHandler::~LinksActionHandler() = default;

void LinksActionHandler::handleAction(QAction* action)
{
    if (action->property("linkTag").toString().isEmpty() || m_connected.contains(action))
        return;
    m_connected.insert(action);
    connect(action, &QObject::destroyed, this, [this, action] { m_connected.remove(action); });
    connect(action, &QAction::triggered, this, [this, action] {
        if (m_opener == nullptr || !m_resolver)
            return;
        // An empty address goes to the opener as well: it tells the person there is none.
        m_opener->OpenUrl(m_resolver(action->property("linkTag").toString()));
    });
}

void LinksActionHandler::setLinkResolver(std::function<QString(const QString&)> resolver)
{
    m_resolver = std::move(resolver);
}

} // namespace App
