#pragma once

#include "KaleonEditorUtilExport.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <map>
#include <vector>

namespace App {
class AbstractParser;
class IHotkeyEditor;
} // namespace App

namespace Kaleon {

// The editor's hot keys as the user edits them: the table of every hot-key handler (those of
// the parser and those listed with HotkeyManager), with the user's own choices read from and
// saved to "Hotkeys.ini" in the user's configuration folder. Built with the user's choices
// already given to the handlers; a saved key is taken from any other command that has it, so
// that one key runs one command. A saved key with Enter or Escape alone is ignored, as these
// confirm and cancel dialogs. GUI thread.
class KALEON_EDITOR_UTIL_EXPORT HotkeysHelper : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QString tag;
        // What a person calls the command; the tag when nothing carrying it was met.
        QString name;
        QKeySequence sequence;
    };

    // parser is not owned; the widget controls it parsed are updated with the hot keys.
    HotkeysHelper(App::AbstractParser* parser, QStringList groups, QObject* parent);
    ~HotkeysHelper() override;

    // The workspace's hot-key groups.
    QStringList groups() const;
    // Every command with its sequence, edits included, ordered by name regardless of case;
    // commands met only where this system hides them are left out.
    std::vector<Entry> entries() const;
    // Gives tag the sequence (empty clears it); any other tag with that sequence loses it, as
    // one key cannot run two commands. Returns those tags.
    QStringList setHotkey(const QString& tag, const QKeySequence& sequence);

    // Writes the table to the user's file; false when it cannot be written.
    bool saveHotkeys();
    // Gives the table to every hot-key handler and the parsed widget controls again.
    void updateHotkeys();

    // Where the user's choices are kept.
    static QString settingsFilePath();

private:
    QList<App::IHotkeyEditor*> editors() const;

    QPointer<App::AbstractParser> m_parser;
    QStringList m_groups;
    std::map<QString, QKeySequence> m_table;
};

} // namespace Kaleon
