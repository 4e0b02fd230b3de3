#pragma once

#include "QtUtilExport.h"

#include <QMessageBox>

namespace Util {

// The Qt utility library's message box: a QMessageBox whose level chooses the icon.
class QT_UTIL_EXPORT AlertBox : public QMessageBox
{
public:
    // 0 informs, 1 reports an error, 2 asks a question.
    enum Level { Information = 0, Error = 1, Question = 2 };

    AlertBox(Level level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
             QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ~AlertBox() override;

    // Shows the box modally; returns the standard button pressed (the escape button when the
    // box is closed or Escape is pressed).
    virtual QMessageBox::StandardButton Exec();
};

} // namespace Util
