#pragma once

#include <QKeySequence>


namespace Kaleon {

// Enter and Escape alone confirm and cancel every dialog, the shortcut dialog included, so no
// command has them; with a modifier they are keys like any other. key carries its modifiers.
inline bool ClosesDialogs(int key)
{
    const int alone = key & ~static_cast<int>(Qt::KeypadModifier);
    return alone == Qt::Key_Return || alone == Qt::Key_Enter || alone == Qt::Key_Escape;
}

inline bool HasDialogKey(const QKeySequence& sequence)
{
    for (int i = 0; i < sequence.count(); ++i) {
        if (ClosesDialogs(sequence[static_cast<uint>(i)]))
            return true;
    }
    return false;
}

} // namespace Kaleon
