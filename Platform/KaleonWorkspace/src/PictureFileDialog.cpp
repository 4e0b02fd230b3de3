#include "PictureFileDialog_p.h"

#include "Kaleon/WorkspaceWindow.h"
#include "PictureReader_p.h"
#include "Util/AlertBox.h"
#include "Util/FileListingDialog.h"

#include <QDir>
#include <QFileInfo>

namespace Kaleon {

namespace {

// path as the name of a picture file: one whose suffix is not a picture's gets suffix.
QString WithPictureSuffix(const QString& path, const QString& suffix)
{
    if (PictureSuffixes().contains(QFileInfo(path).suffix().toLower()))
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

// Completes the name to save before it asks whether to replace a file: the dialog's own default
// suffix would complete a name before it is trimmed, and only one without a dot.
class PictureFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // The file to write, once a Save As dialog is accepted.
    QString Chosen() const { return m_chosen; }
    void SetSuffix(const QString& suffix) { m_suffix = suffix; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder is opened, and the dialog's own checks refuse what else it cannot take.
        if (acceptMode() != AcceptSave || files.size() != 1 || QFileInfo(files.constFirst()).isDir() ||
            QFileInfo(files.constFirst()).fileName().trimmed().isEmpty()) {
            QFileDialog::accept();
            return;
        }
        // White space typed around the name is no part of it: "photo.jpg " is a JPEG.
        const QFileInfo typed(files.constFirst());
        const QString name = QDir(typed.path()).filePath(typed.fileName().trimmed());
        const QString path = WithPictureSuffix(name, m_suffix);
        const QFileInfo file(path);
        if (file.exists()) {
            Util::AlertBox box(Util::AlertBox::Question, windowTitle(),
                               WorkspaceWindow::tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName()),
                               QMessageBox::Yes | QMessageBox::No, this);
            box.setDefaultButton(QMessageBox::No);
            if (box.Exec() != QMessageBox::Yes)
                return;
        }
        m_chosen = path;
        QFileDialog::accept();
    }

private:
    QString m_chosen;
    QString m_suffix;
};

} // namespace

QString AskForPicture(QWidget* parent, QFileDialog::AcceptMode mode, const QString& start, const QByteArray& format)
{
    const bool save = mode == QFileDialog::AcceptSave;
    Util::FileListingDialog<PictureFileDialog> dialog(
        parent, save ? WorkspaceWindow::tr("Save As") : WorkspaceWindow::tr("Open"), start);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
        // The dialog asks itself, about the name completed.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        const QString png = WorkspaceWindow::tr("PNG pictures (*.png)");
        const QString jpeg = WorkspaceWindow::tr("JPEG pictures (*.jpg *.jpeg)");
        dialog.setNameFilters({png, jpeg});
        const auto suffixOf = [jpeg](const QString& filter) {
            return filter == jpeg ? QStringLiteral("jpg") : QStringLiteral("png");
        };
        const QString first = format == "jpeg" ? jpeg : png;
        dialog.selectNameFilter(first);
        dialog.SetSuffix(suffixOf(first));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixOf](const QString& filter) { dialog.SetSuffix(suffixOf(filter)); });
    } else {
        dialog.setNameFilter(WorkspaceWindow::tr("Pictures (*.png *.jpg *.jpeg)"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return save ? dialog.Chosen() : dialog.selectedFiles().constFirst();
}

} // namespace Kaleon
