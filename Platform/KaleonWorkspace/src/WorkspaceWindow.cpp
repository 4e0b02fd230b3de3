#include "Kaleon/WorkspaceWindow.h"

#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceUser.h"
#include "LastSession_p.h"
#include "PictureFile_p.h"
#include "PictureView_p.h"
#include "Util/AlertBox.h"
#include "Util/NativeFileName.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <optional>
#include <utility>

namespace Kaleon {

namespace {

const QStringList& Formats()
{
    static const QStringList formats{QStringLiteral("png"), QStringLiteral("jpeg"), QStringLiteral("jpg")};
    return formats;
}

// The format a file name's suffix (one of Formats()) stands for, as a reader names what it finds.
QByteArray FormatOfSuffix(const QString& suffix)
{
    return suffix == QLatin1String("jpg") ? QByteArrayLiteral("jpeg") : suffix.toLatin1();
}

// The quality of every JPEG the window encodes. A picture is often saved again, and each encoding
// loses a little more: Qt's default of 75 blurs fine detail at once, 95 stays below sight.
constexpr int JPEG_QUALITY = 95;

// Reads every picture of the window upright: the orientation a camera records in a JPEG is
// applied (Qt 5 leaves it to the caller), so that the view, the size text, printing and saving
// agree with every other program.
class PictureReader : public QImageReader
{
public:
    explicit PictureReader(QIODevice* device = nullptr) : QImageReader(device) { setAutoTransform(true); }

    // The size of the picture once upright, from its header alone; invalid when unknown.
    QSize UprightSize() const
    {
        QSize upright = size();
        if (transformation().testFlag(QImageIOHandler::TransformationRotate90))
            upright.transpose();
        return upright;
    }
};

// Whether the encoded bytes of a picture of size are kept in place of its pixels: an encoded
// picture is many times smaller than its pixels, but a file may hold more than its picture.
bool KeepsEncoded(qint64 bytes, const QSize& size)
{
    return bytes <= qint64(size.width()) * size.height() * 4;
}

// The picture as a JPEG holds it: what shows through transparent parts is white, as on paper.
QImage OnWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// The rectangle a picture of size takes, centred in area: scaled down to fit when fit is set,
// never scaled up.
QRect PlaceImage(const QSize& size, const QRect& area, bool fit)
{
    QSize shown = size;
    if (fit && (size.width() > area.width() || size.height() > area.height()))
        shown = size.scaled(area.size(), Qt::KeepAspectRatio);
    QRect rect(QPoint(0, 0), shown);
    rect.moveCenter(area.center());
    return rect;
}

// Why a picture cannot be decoded, in the interface language (Qt's own reasons are English).
QString ReadFailure(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return WorkspaceWindow::tr("the file does not exist.");
    case QImageReader::DeviceError:
        return WorkspaceWindow::tr("the file cannot be read.");
    case QImageReader::UnsupportedFormatError:
        return WorkspaceWindow::tr("it is not a PNG or JPEG picture that can be read.");
    case QImageReader::InvalidDataError:
        return WorkspaceWindow::tr("the picture in it is damaged or incomplete.");
    case QImageReader::UnknownError:
        break;
    }
    return WorkspaceWindow::tr("the picture in it cannot be read.");
}

// The picture decoded again from the bytes it was read from; safe on any thread.
QImage DecodeAgain(const QByteArray& encoded, QString* error)
{
    QBuffer buffer;
    buffer.setData(encoded);
    PictureReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull() && error != nullptr)
        *error = ReadFailure(reader.error());
    return image;
}

QString WriteFailure(QImageWriter::ImageWriterError error)
{
    switch (error) {
    case QImageWriter::DeviceError:
        return WorkspaceWindow::tr("the file cannot be written.");
    case QImageWriter::UnsupportedFormatError:
        return WorkspaceWindow::tr("choose a name ending in .png, .jpg or .jpeg.");
    case QImageWriter::InvalidImageError:
        return WorkspaceWindow::tr("the picture cannot be stored in this format.");
    case QImageWriter::UnknownError:
        break;
    }
    return WorkspaceWindow::tr("the picture cannot be written.");
}

// Why the file at path cannot be written, from the file's error and the folder it goes to.
QString SaveFailure(const QFileDevice& file, const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        if (!folder.isDir())
            return WorkspaceWindow::tr("the folder does not exist.");
        if (target.exists() && !target.isWritable())
            return WorkspaceWindow::tr("the file is read-only.");
        if (!folder.isWritable())
            return WorkspaceWindow::tr("you may not write into this folder.");
        return WorkspaceWindow::tr("the file cannot be created in this folder.");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
    case QFileDevice::PositionError:
        return WorkspaceWindow::tr("writing it failed; the disk may be full.");
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        return WorkspaceWindow::tr("the saved picture could not take the place of the old file.");
    case QFileDevice::ResourceError:
        return WorkspaceWindow::tr("the system has run out of resources.");
    case QFileDevice::NoError:
    case QFileDevice::ReadError:
    case QFileDevice::FatalError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return WorkspaceWindow::tr("the file cannot be written.");
}

// The picture file the user picks, or an empty path when the dialog is cancelled.
QString AskForPicture(QWidget* parent, QFileDialog::AcceptMode mode, const QString& start)
{
    const bool save = mode == QFileDialog::AcceptSave;
    QFileDialog dialog(parent, save ? WorkspaceWindow::tr("Save As") : WorkspaceWindow::tr("Open"), start,
                       WorkspaceWindow::tr("Pictures (*.png *.jpg *.jpeg)"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The workspace's own controller: it answers from the window's current picture.
class DocumentController : public IWorkspaceController
{
public:
    explicit DocumentController(const WorkspaceWindow& window) : m_window(window) {}

    void SetCoreEventHandler(PhotoCore::ICoreEventHandler* handler) override { m_coreEventHandler = handler; }
    // The picture viewer gathers no usage statistics.
    PhotoCore::IStatisticsEventHandler* GetStatisticsHandler() override { return nullptr; }
    QString GetCurrentFilePath() const override { return m_window.CurrentFilePath(); }
    void FillStatisticsParams(PhotoCore::ParamListString& params) const override
    {
        params["fileFormat"] = QFileInfo(m_window.CurrentFilePath()).suffix().toLower().toStdString();
    }
    // Sessions are not kept by the picture viewer.
    std::shared_ptr<IWorkspaceSession> GetCurrentSession() override { return nullptr; }

private:
    const WorkspaceWindow& m_window;
    PhotoCore::ICoreEventHandler* m_coreEventHandler = nullptr;
};

} // namespace

PictureFile ReadPictureFile(const QByteArray& path)
{
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    struct stat status{};
    if (::stat(path.constData(), &status) != 0) {
        // U+FFFD is what decoding leaves of bytes it cannot read: the name came here as text
        // that could not hold it.
        if (path.contains("\xEF\xBF\xBD"))
            return {{}, {}, WorkspaceWindow::tr("\"%1\" cannot be opened: its name holds bytes that cannot be "
                                                "represented as text in this system's encoding.").arg(name)};
        return {{}, {}, WorkspaceWindow::tr("\"%1\" cannot be opened: the file does not exist.").arg(name)};
    }
    // Why a picture is refused, from its header alone; empty when it may be decoded. The size
    // comes first: a picture too large for memory is refused before decoding.
    const auto refusal = [&name](const PictureReader& header) -> QString {
        if (!header.canRead() || !Formats().contains(QString::fromLatin1(header.format()).toLower()))
            return WorkspaceWindow::tr("\"%1\" cannot be opened: it is not a PNG or JPEG picture that can be read.")
                .arg(name);
        const QSize size = header.UprightSize();
        if (!size.isValid())
            return WorkspaceWindow::tr("\"%1\" cannot be opened: its size cannot be read.").arg(name);
        if (qint64(size.width()) * size.height() > WorkspaceWindow::MAX_PIXELS)
            return WorkspaceWindow::tr("\"%1\" cannot be opened: at %2 × %3 pixels it is too large.")
                .arg(name)
                .arg(size.width())
                .arg(size.height());
        return {};
    };
    // Opened by its bytes: made a QString, a name that is not valid text in the locale's encoding
    // is another name. One that cannot be opened leaves the file closed, and the reader refuses it.
    QFile file;
    Util::OpenForReading(file, path);
    PictureReader fromFile(&file);
    if (QString refused = refusal(fromFile); !refused.isEmpty())
        return {{}, {}, std::move(refused)};
    // The bytes are kept when they are smaller than the pixels, and the picture is decoded from
    // them, so that it is the same picture whatever becomes of the file. Their header is checked
    // again, as the file may have changed since.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    PictureReader fromBytes;
    PictureReader* reader = &fromFile;
    if (KeepsEncoded(file.size(), fromFile.size()) && file.seek(0)) {
        encoded = file.readAll();
        file.close();
        buffer.open(QIODevice::ReadOnly);
        fromBytes.setDevice(&buffer);
        if (QString refused = refusal(fromBytes); !refused.isEmpty())
            return {{}, {}, std::move(refused)};
        reader = &fromBytes;
    }
    PictureFile picture;
    picture.format = reader->format().toLower();
    picture.image = reader->read();
    if (picture.image.isNull()) {
        picture.error = WorkspaceWindow::tr("\"%1\" cannot be opened: %2").arg(name, ReadFailure(reader->error()));
        return picture;
    }
    if (reader == &fromBytes) {
        buffer.close();
        picture.encoded = std::move(encoded);
    }
    return picture;
}

class WorkspaceWindow::DrawerHandler : public PhotoCore::IDrawerEventHandler
{
public:
    explicit DrawerHandler(WorkspaceWindow& window) : m_window(window) {}

    void OnUndo(const DrawerEventUndo&) override {}
    void OnFrame(const DrawerEventFrame&) override { m_window.update(); }
    void OnChangeToSave(const DrawerEventChangeToSave&) override { m_window.SetModified(true); }
    void OnFrameTemporary(const DrawerEventFrameTemporary&) override {}
    void OnToolIdChange(const DrawerEventToolIdChange&) override {}
    void OnShapeItem(const DrawerEventShapeItem&) override {}
    void OnProgress(int) override {}
    void OnMementoChanged(const DrawerEventMementoChanged&) override {}

private:
    WorkspaceWindow& m_window;
};

struct WorkspaceWindow::Impl
{
    PictureView* view = nullptr;
    PictureArea* area = nullptr;
    QLabel* sizeLabel = nullptr;
    // Why the last picture asked for is not shown, while no picture is and no box said why.
    QLabel* openErrorLabel = nullptr;
    QAction* fitAction = nullptr;
    QAction* actualSizeAction = nullptr;
    QPointer<QAction> fileInfoAction;
    QString path;
    // False when path, as text, no longer names the file: its name is not valid in the locale's
    // encoding.
    bool pathIsText = true;
    bool modified = false;
    // A picture was asked for, or the last session was: the first show asks for it no more.
    bool pictureAsked = false;
    bool shown = false;
    std::vector<IWorkspaceUser*> users;
    std::shared_ptr<IWorkspaceController> ownController;
    std::shared_ptr<IWorkspaceController> controller;
};

WorkspaceWindow::WorkspaceWindow(const Proc::ICoreFactories*, QWidget* parent)
    : WorkspaceWidget(parent), DrawerEventHandlerUI(nullptr), m_drawer(std::make_unique<DrawerHandler>(*this)),
      d(std::make_unique<Impl>())
{
    SetInnerHandler(m_drawer.get());
    d->ownController = std::make_shared<DocumentController>(*this);

    d->view = new PictureView(DecodeAgain, this);
    d->area = new PictureArea(d->view, this);
    d->sizeLabel = new QLabel(this);
    d->sizeLabel->setObjectName(QStringLiteral("imageSizeLabel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->area, 1);
    layout->addWidget(d->sizeLabel);

    // In the middle of the view, so that a failed open does not leave an empty window; not a box,
    // as the file may come from the command line while nobody is there to close it.
    d->openErrorLabel = new QLabel(d->view);
    d->openErrorLabel->setObjectName(QStringLiteral("openErrorLabel"));
    d->openErrorLabel->setWordWrap(true);
    d->openErrorLabel->setAlignment(Qt::AlignCenter);
    d->openErrorLabel->setTextFormat(Qt::PlainText);
    d->openErrorLabel->setAutoFillBackground(true);
    d->openErrorLabel->setMargin(12);
    d->openErrorLabel->hide();
    auto* viewLayout = new QVBoxLayout(d->view);
    viewLayout->addWidget(d->openErrorLabel, 0, Qt::AlignCenter);

    d->fitAction = new QAction(tr("Fit to Window"), this);
    d->fitAction->setObjectName(QStringLiteral("actionFit_to_window"));
    d->fitAction->setProperty("hotkeyTag", QStringLiteral("fitToWindow"));
    connect(d->fitAction, &QAction::triggered, this, &WorkspaceWindow::ScaleImageToFitNoIncrease);
    d->actualSizeAction = new QAction(tr("Actual Size"), this);
    d->actualSizeAction->setObjectName(QStringLiteral("actionActual_size"));
    d->actualSizeAction->setProperty("hotkeyTag", QStringLiteral("actualSize"));
    connect(d->actualSizeAction, &QAction::triggered, this, [this] { d->area->SetFit(false); });
}

WorkspaceWindow::~WorkspaceWindow()
{
    // Events already forwarded must not reach the handler while it goes.
    SetInnerHandler(nullptr);
}

void WorkspaceWindow::AddWorkspaceUser(IWorkspaceUser* user)
{
    if (user == nullptr)
        return;
    d->users.push_back(user);
    if (d->controller)
        user->SetWorkspaceController(d->controller);
}

void WorkspaceWindow::Initialize(const std::shared_ptr<IWorkspaceController>& controller)
{
    d->controller = controller ? controller : d->ownController;
    for (IWorkspaceUser* user : d->users)
        user->SetWorkspaceController(d->controller);
}

void WorkspaceWindow::ChangeTempDir(const QString&, const QString&, TempDirCallback callback)
{
    // The picture viewer keeps no temporary files: there is nothing to move.
    if (callback)
        callback(true);
}

bool WorkspaceWindow::DiscardUnsavedChanges()
{
    if (!d->modified)
        return true;
    Util::AlertBox box(Util::AlertBox::Question, tr("Unsaved changes"),
                       tr("The picture has changes that are not saved. Discard them?"),
                       QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.Exec() == QMessageBox::Discard;
}

void WorkspaceWindow::ScaleImageToFitNoIncrease()
{
    d->area->SetFit(true);
}

void WorkspaceWindow::SetFileInfoUIAction(QAction* action)
{
    if (d->fileInfoAction)
        disconnect(d->fileInfoAction, nullptr, this, nullptr);
    d->fileInfoAction = action;
    if (action == nullptr)
        return;
    connect(action, &QAction::triggered, this, [this] {
        if (d->path.isEmpty())
            return;
        const QString text = tr("%1\n%2").arg(QDir::toNativeSeparators(d->path), SizeText());
        Util::AlertBox(Util::AlertBox::Information, tr("File Information"), text, QMessageBox::Ok, this).Exec();
    });
}

QList<QAction*> WorkspaceWindow::GetActions(int menuActionType) const
{
    if (menuActionType == EDIT_MENU_ACTIONS)
        return {d->fitAction, d->actualSizeAction};
    return {};
}

void WorkspaceWindow::EditMainMenuSetup(QMenu*)
{
    // The viewer's Edit actions need no more than to be in the menu.
}

QStringList WorkspaceWindow::GetHotkeyGroups() const
{
    return {};
}

QString WorkspaceWindow::OpenFile(const QString& path)
{
    return OpenNativeFile(QFile::encodeName(path));
}

QString WorkspaceWindow::OpenNativeFile(const QByteArray& path)
{
    QString error = ReadPicture(path);
    // Over a picture that shows, the notice would only hide part of it, and for good.
    SetOpenNotice(d->view->HasPicture() ? QString() : error);
    return error;
}

void WorkspaceWindow::SetOpenNotice(const QString& reason)
{
    d->openErrorLabel->setText(reason);
    d->openErrorLabel->setVisible(!reason.isEmpty());
}

QString WorkspaceWindow::ReadPicture(const QByteArray& path)
{
    d->pictureAsked = true;
    std::optional<PictureFile> readAhead = TakePictureReadAhead(path);
    PictureFile file = readAhead ? std::move(*readAhead) : ReadPictureFile(path);
    if (!file.error.isEmpty())
        return file.error;

    // The size text first: the view takes its final size before the picture is scaled to it.
    d->sizeLabel->setText(SizeText(file.image.size()));
    layout()->activate();
    d->area->SetFit(true);
    d->view->SetPicture(std::move(file.image), std::move(file.encoded), std::move(file.format));
    d->path = QFileInfo(QFile::decodeName(path)).absoluteFilePath();
    d->pathIsText = Util::NativeNameAsText(path).has_value();
    SetModified(false);
    // The users see the new document through the controller, handed on again.
    Initialize(d->controller);
    return {};
}

QString WorkspaceWindow::SaveFile(const QString& path)
{
    if (!d->view->HasPicture())
        return tr("There is no picture to save.");
    const QString name = QFileInfo(path).fileName();
    const QString format = QFileInfo(path).suffix().toLower();
    if (!Formats().contains(format))
        return tr("\"%1\" cannot be saved: choose a name ending in .png, .jpg or .jpeg.").arg(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return tr("\"%1\" cannot be saved: %2").arg(name, SaveFailure(file, path));
    const QByteArray written = FormatOfSuffix(format);
    // An unchanged picture in its own format is the file as it was, its quality and metadata
    // kept; the orientation tag of a JPEG still says how to show it.
    const bool asItWas = !d->modified && written == d->view->Format() && !d->view->Encoded().isEmpty();
    QByteArray bytes = asItWas ? d->view->Encoded() : QByteArray();
    if (!asItWas) {
        QString error;
        QImage image = d->view->Full(&error);
        if (image.isNull())
            return tr("\"%1\" cannot be saved: %2").arg(name, error);
        if (written == "jpeg" && image.hasAlphaChannel())
            image = OnWhite(image);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, written);
        if (written == "jpeg")
            writer.setQuality(JPEG_QUALITY);
        if (!writer.write(image))
            return tr("\"%1\" cannot be saved: %2").arg(name, WriteFailure(writer.error()));
    }
    if (file.write(bytes) != bytes.size() || !file.commit())
        return tr("\"%1\" cannot be saved: %2").arg(name, SaveFailure(file, path));

    // The window shows what was written: the loss of a JPEG, a transparency flattened.
    if (!asItWas) {
        QImage image;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            image = PictureReader(&buffer).read();
        }
        if (!image.isNull()) {
            const bool keep = KeepsEncoded(bytes.size(), image.size());
            d->view->SetPicture(std::move(image), keep ? std::move(bytes) : QByteArray(), written);
        }
    }

    const QString previous = d->path;
    d->path = QFileInfo(path).absoluteFilePath();
    d->pathIsText = true;
    SetModified(false);
    emit saveFileAfter(previous, d->path, false);
    return {};
}

QString WorkspaceWindow::CurrentFilePath() const
{
    return d->path;
}

QSize WorkspaceWindow::ImageSize() const
{
    return d->view->PictureSize();
}

QString WorkspaceWindow::SizeText() const
{
    return SizeText(ImageSize());
}

QString WorkspaceWindow::SizeText(const QSize& size)
{
    return size.isEmpty() ? QString() : tr("%1 × %2 pixels").arg(size.width()).arg(size.height());
}

bool WorkspaceWindow::IsFitToWindow() const
{
    return d->view->fit;
}

bool WorkspaceWindow::HasUnsavedChanges() const
{
    return d->modified;
}

void WorkspaceWindow::BrowseToOpenFile(const std::string&)
{
    const QString path = AskForPicture(this, QFileDialog::AcceptOpen, QFileInfo(d->path).absolutePath());
    if (path.isEmpty())
        return;
    const QString error = ReadPicture(QFile::encodeName(path));
    // The box says why; the notice would repeat it word for word.
    SetOpenNotice({});
    ShowError(error);
}

void WorkspaceWindow::OnSave()
{
    emit fileSaveRequested();
    // Saving is by text names only: a file whose name is not text is saved under a name chosen anew.
    if (d->path.isEmpty() || !d->pathIsText)
        OnSaveAs();
    else
        ShowError(SaveFile(d->path));
}

void WorkspaceWindow::OnSaveAs()
{
    if (!d->view->HasPicture())
        return;
    const QString path = AskForPicture(this, QFileDialog::AcceptSave, d->path);
    if (!path.isEmpty())
        ShowError(SaveFile(path));
}

void WorkspaceWindow::OnShare()
{
    Util::AlertBox(Util::AlertBox::Information, tr("Upload online"),
                   tr("Uploading pictures is not available in this version."), QMessageBox::Ok, this)
        .Exec();
}

void WorkspaceWindow::OnPrintClicked()
{
    if (!d->view->HasPicture())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    const QImage image = d->view->Full(&error);
    if (image.isNull()) {
        ShowError(tr("\"%1\" cannot be opened: %2").arg(QFileInfo(d->path).fileName(), error));
        return;
    }
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    painter.drawImage(PlaceImage(image.size().scaled(page.size(), Qt::KeepAspectRatio), page, false), image);
}

void WorkspaceWindow::showEvent(QShowEvent* event)
{
    WorkspaceWidget::showEvent(event);
    if (std::exchange(d->shown, true))
        return;
    // Queued: the picture named on the command line opens once the main window around this one
    // is shown, and comes in place of the last session.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!std::exchange(d->pictureAsked, true) && LastSessionStored())
                emit restoreLastSession();
        },
        Qt::QueuedConnection);
}

void WorkspaceWindow::SetModified(bool modified)
{
    d->modified = modified;
    // Users learn of changes only once they have a controller to ask about the document.
    if (d->controller)
        emit hasUnsavedChanges(modified);
}

void WorkspaceWindow::ShowError(const QString& text)
{
    if (text.isEmpty())
        return;
    Util::AlertBox(Util::AlertBox::Error, tr("Kaleon"), text, QMessageBox::Ok, this).Exec();
}

} // namespace Kaleon
