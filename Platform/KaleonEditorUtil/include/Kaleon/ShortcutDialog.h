#pragma once

#include "KaleonEditorUtilExport.h"

#include <QDialog>

#include <map>
#include <string>

class QKeySequenceEdit;
class QLocale;
class QTableWidget;

namespace Kaleon {

class HotkeysHelper;

// Lets the user change the hot keys: one row per command, in the order of the interface
// language. A key that another command has moves only after a question; Backspace or Delete
// alone clears a key; Enter and Escape alone confirm and cancel the dialog and are never a key.
// The changes go to the helper only when the dialog is accepted; saving and applying them is
// the caller's.
class KALEON_EDITOR_UTIL_EXPORT ShortcutDialog : public QDialog
{
    Q_OBJECT

public:
    // helper is not owned and must outlive the dialog; language is the interface language, whose
    // collation orders the rows.
    ShortcutDialog(HotkeysHelper* helper, const QLocale& language, QWidget* parent);
    ~ShortcutDialog() override;

    void accept() override;

    // The row editor of the command (tests); null when it has none.
    QKeySequenceEdit* editorFor(const QString& tag) const;

signals:
    // One "hotkeyChanged" event per command whose hot key the user changed.
    void trackEventString(const std::string& name, const std::map<std::string, std::string>& params);

private:
    // A key another row holds moves to this row only when the user agrees; otherwise the row
    // gets back the key it had.
    void settleKeyOf(QKeySequenceEdit* owner);

    HotkeysHelper* m_helper;
    QTableWidget* m_table;
};

} // namespace Kaleon
