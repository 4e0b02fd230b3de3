#pragma once

#include "WidgetsExport.h"

#include <QFileDialog>
#include <QString>

#include <functional>

namespace Gui {

// The standard-dialogs library: the system's file dialogs, with a seam for tests.
class WIDGETS_EXPORT StandardDialogs
{
public:
    using DirectoryResponder =
        std::function<QString(QWidget* parent, const QString& caption, const QString& dir, QFileDialog::Options)>;

    // The folder the user chose; empty when the dialog was cancelled.
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);

    // While set, getExistingDirectory shows nothing and returns the responder's answer.
    // An empty function restores the real dialog.
    static void SetDirectoryResponder(DirectoryResponder responder);
};

} // namespace Gui
