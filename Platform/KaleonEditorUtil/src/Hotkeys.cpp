/*
 * Keeps the process-wide list of handlers that set hot keys, and the editable table of hot keys
 * built from them. HotkeysHelper reads each IHotkeyEditor found through HotkeyManager and its
 * parser, lays the user's saved choices over those defaults, and sends the table back through
 * updateHotkeys; saving writes it to an INI file under the Hotkeys group. setHotkey keeps any
 * non-empty sequence on one tag at a time. Handlers are held through QPointer, so destroyed ones
 * drop out of the list.
 */
#include "DialogKeys_p.h"
#include "Kaleon/HotkeyManager.h"
#include "Kaleon/HotkeysHelper.h"

#include "App/ActionHandlers.h"

#include <QSettings>
#include <QStandardPaths>

#include <glog/logging.h>

#include <algorithm>

namespace Kaleon {

namespace {

const QString kGroup = QStringLiteral("Hotkeys");

} // namespace

HotkeyManager& HotkeyManager::get()
{
    static HotkeyManager manager;
    return manager;
}

void HotkeyManager::addHandler(App::AbstractHandler* handler)
{
    // Destroyed handlers leave null guards behind; clearing them on each add keeps the list from
    // growing with them.
    m_handlers.removeAll(nullptr);
    if (handler != nullptr && !m_handlers.contains(handler))
        m_handlers.append(handler);
}

QList<App::AbstractHandler*> HotkeyManager::handlers() const
{
    QList<App::AbstractHandler*> living;
    for (const QPointer<App::AbstractHandler>& handler : m_handlers) {
        if (handler)
            living.append(handler.data());
    }
    return living;
}

HotkeysHelper::HotkeysHelper(App::AbstractParser* parser, QStringList groups, QObject* parent)
    : QObject(parent), m_parser(parser), m_groups(std::move(groups))
{
    for (App::IHotkeyEditor* editor : editors()) {
        // emplace keeps the first sequence for a tag, so when editors share a tag the earliest
        // listed one sets the default.
        for (const auto& [tag, sequence] : editor->hotkeys())
            m_table.emplace(tag, sequence);
    }
    QSettings saved(settingsFilePath(), QSettings::IniFormat);
    saved.beginGroup(kGroup);
    // A saved key wins over a shipped default that has it: the file may be older than the default.
    for (const QString& tag : saved.childKeys()) {
        // PortableText keeps the file readable whatever the interface language.
        const QKeySequence sequence(saved.value(tag).toString(), QKeySequence::PortableText);
        // Only an older shortcut dialog saved these, when Enter was pressed to confirm it: the
        // command keeps the key it ships with.
        if (HasDialogKey(sequence)) {
            LOG(WARNING) << "Ignoring the saved hot key " << sequence.toString(QKeySequence::PortableText).toStdString()
                         << " of " << tag.toStdString();
            continue;
        }
        // Takes the key from any other tag: saved open=C while crop ships with C leaves crop
        // empty.
        setHotkey(tag, sequence);
    }
    // Without saved choices the handlers already hold these defaults.
    if (!saved.childKeys().isEmpty())
        updateHotkeys();
}

HotkeysHelper::~HotkeysHelper() = default;

QStringList HotkeysHelper::groups() const
{
    return m_groups;
}

std::vector<HotkeysHelper::Entry> HotkeysHelper::entries() const
{
    std::map<QString, QString> names;
    QSet<QString> hidden;
    for (App::IHotkeyEditor* editor : editors()) {
        // merge keeps a name already collected, so the first editor naming a tag decides its name.
        names.merge(editor->hotkeyNames());
        hidden += editor->hiddenHotkeys();
    }
    std::vector<Entry> entries;
    for (const auto& [tag, sequence] : m_table) {
        // A tag hidden in one place stays listed when some editor names it.
        if (hidden.contains(tag) && names.count(tag) == 0)
            continue;
        const auto name = names.find(tag);
        entries.push_back({tag, name != names.end() && !name->second.isEmpty() ? name->second : tag, sequence});
    }
    // Named commands without a table entry are listed with no key.
    for (const auto& [tag, name] : names) {
        if (m_table.count(tag) == 0)
            entries.push_back({tag, name.isEmpty() ? tag : name, {}});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        // Equal names fall back to the tag, so the order is the same on every call.
        return order != 0 ? order < 0 : a.tag < b.tag;
    });
    return entries;
}

QStringList HotkeysHelper::setHotkey(const QString& tag, const QKeySequence& sequence)
{
    QStringList released;
    // An empty sequence is never taken from others, so clearing one key leaves the rest alone.
    if (!sequence.isEmpty()) {
        for (auto& [other, taken] : m_table) {
            if (other != tag && taken == sequence) {
                taken = QKeySequence();
                released.append(other);
            }
        }
    }
    m_table[tag] = sequence;
    return released;
}

bool HotkeysHelper::saveHotkeys()
{
    QSettings saved(settingsFilePath(), QSettings::IniFormat);
    // Removing the group first drops tags no longer in the table from the file.
    saved.remove(kGroup);
    saved.beginGroup(kGroup);
    for (const auto& [tag, sequence] : m_table)
        saved.setValue(tag, sequence.toString(QKeySequence::PortableText));
    saved.endGroup();
    saved.sync();
    if (saved.status() == QSettings::NoError)
        return true;
    LOG(ERROR) << "Cannot save the hot keys to " << settingsFilePath().toStdString();
    return false;
}

void HotkeysHelper::updateHotkeys()
{
    for (App::IHotkeyEditor* editor : editors())
        editor->setHotkeys(m_table);
    if (auto* controls = qobject_cast<App::WidgetControlsParser*>(m_parser.data()))
        controls->update();
}

QString HotkeysHelper::settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Hotkeys.ini");
}

QList<App::IHotkeyEditor*> HotkeysHelper::editors() const
{
    // A handler may be both listed with the manager and parsed; it is asked only once.
    QList<App::AbstractHandler*> handlers = HotkeyManager::get().handlers();
    if (m_parser)
        handlers += m_parser->handlers();
    QList<App::IHotkeyEditor*> editors;
    for (App::AbstractHandler* handler : handlers) {
        auto* editor = dynamic_cast<App::IHotkeyEditor*>(handler);
        if (editor != nullptr && !editors.contains(editor))
            editors.append(editor);
    }
    return editors;
}

} // namespace Kaleon
