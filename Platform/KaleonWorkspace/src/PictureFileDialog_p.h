#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QString>

class QWidget;

namespace Kaleon {

// The picture file the user picks in Qt's own file dialog (never the platform's), or an empty path
// when the dialog is cancelled. To open, an existing PNG or JPEG file. To save, the filter of format
// (the picture's own, "png" or "jpeg") is chosen at first; the name typed loses the white space
// around it, and one without a picture suffix ("2024.05.01", "Mt. Fuji", "scan.gif") gets that of
// the filter chosen, after the dot it ends in if it ends in one ("photo."). The dialog then asks
// whether to replace the file that will be written, not the one named. Runs the dialog modally.
QString AskForPicture(QWidget* parent, QFileDialog::AcceptMode mode, const QString& start,
                      const QByteArray& format = {});

} // namespace Kaleon
