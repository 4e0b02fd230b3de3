#include "Kaleon/WorkspaceWindow.h"

#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceUser.h"
#include "CorvelProgressCircular.h"
#include "LastSession_p.h"
#include "PictureFile_p.h"
#include "PictureReadAhead_p.h"
#include "PictureReader_p.h"
#include "PictureView_p.h"
#include "PictureWriter_p.h"
#include "StopOnExit_p.h"
#include "Util/AlertBox.h"
#include "Util/NativeFileName.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace Kaleon {

namespace {

// The rectangle a picture of size takes, centred in area.
QRect PlaceImage(const QSize& size, const QRect& area)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

// The picture decoded again, for the screen, from the bytes it was read from; safe on any thread.
QImage DecodeAgain(const QByteArray& encoded, QString* error)
{
    return DecodePicture(encoded, PictureColours::ForScreen, error);
}

// path as the name of a picture file: one whose suffix is not a picture's ("2024.05.01",
// "Mt. Fuji", "scan.gif") gets suffix, after the dot it ends in if it ends in one ("photo.").
QString WithPictureSuffix(const QString& path, const QString& suffix)
{
    if (PictureSuffixes().contains(QFileInfo(path).suffix().toLower()))
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

// The dialog that picks a picture file. To save, its default suffix, that of the filter chosen,
// completes every name without a picture suffix, not only those without a dot, before it asks
// whether to replace a file: it asks about the file that will be written.
class PictureFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // The file to write, once a Save As dialog is accepted.
    QString Chosen() const { return m_chosen; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder is opened, and the dialog's own checks refuse what else it cannot take.
        if (acceptMode() != AcceptSave || files.size() != 1 || QFileInfo(files.constFirst()).isDir()) {
            QFileDialog::accept();
            return;
        }
        const QString path = WithPictureSuffix(files.constFirst(), defaultSuffix());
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
};

// The picture file the user picks, or an empty path when the dialog is cancelled. To save, the
// filter of format (the picture's own, "png" or "jpeg") is chosen at first, and a name without a
// picture suffix gets that of the filter chosen.
QString AskForPicture(QWidget* parent, QFileDialog::AcceptMode mode, const QString& start, const QByteArray& format = {})
{
    const bool save = mode == QFileDialog::AcceptSave;
    PictureFileDialog dialog(parent, save ? WorkspaceWindow::tr("Save As") : WorkspaceWindow::tr("Open"), start);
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
        dialog.setDefaultSuffix(suffixOf(first));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    } else {
        dialog.setNameFilter(WorkspaceWindow::tr("Pictures (*.png *.jpg *.jpeg)"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return save ? dialog.Chosen() : dialog.selectedFiles().constFirst();
}

// An open whose file a worker reads.
struct Opening
{
    quint64 id;
    // Set once the picture is no longer wanted: the read stops at its next piece of input.
    std::shared_ptr<std::atomic<bool>> abandoned;
    std::thread worker;
};

// Given up, not awaited: each read stops at its next piece of input.
void StopOpenings(std::vector<Opening>& openings)
{
    for (Opening& opening : openings)
        opening.abandoned->store(true);
    for (Opening& opening : openings)
        opening.worker.join();
    openings.clear();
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
    // The opens whose workers have not been joined yet; the last one may be awaited.
    std::vector<Opening> openings;
    quint64 lastOpening = 0;
    // The open whose picture the window waits for; 0 when none.
    quint64 awaited = 0;
    Refusal awaitedRefusal = Refusal::Notice;
    // Over the middle of the picture area while the window waits for a picture.
    QVBoxLayout* busyPlace = nullptr;
    // Made for each wait: once started, its animation runs for as long as it lives.
    QPointer<Corvel::CorvelProgressCircular> busy;
    std::vector<IWorkspaceUser*> users;
    std::shared_ptr<IWorkspaceController> ownController;
    std::shared_ptr<IWorkspaceController> controller;
    // Qt may end the process by exit() with the window left as it is.
    std::unique_ptr<StopOnExit> stopOnExit;
};

WorkspaceWindow::WorkspaceWindow(const Proc::ICoreFactories*, QWidget* parent)
    : WorkspaceWidget(parent), DrawerEventHandlerUI(nullptr), m_drawer(std::make_unique<DrawerHandler>(*this)),
      d(std::make_unique<Impl>())
{
    SetInnerHandler(m_drawer.get());
    d->ownController = std::make_shared<DocumentController>(*this);
    d->stopOnExit = std::make_unique<StopOnExit>([this] { StopOpenings(d->openings); });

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
    // In the middle of what shows of the view, also when the picture shown is scrolled.
    d->busyPlace = new QVBoxLayout(d->area->viewport());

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
    // No worker outlives the window whose events it posts.
    d->stopOnExit.reset();
    StopOpenings(d->openings);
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

void WorkspaceWindow::BeginOpen(const QByteArray& path)
{
    StartOpening(path, Refusal::Notice);
}

bool WorkspaceWindow::IsOpening() const
{
    return d->awaited != 0;
}

QString WorkspaceWindow::ReadPicture(const QByteArray& path)
{
    d->pictureAsked = true;
    GiveUpOpening();
    PictureFile file = ReadPictureFile(path, TakePictureReadAhead(), nullptr);
    if (!file.error.isEmpty())
        return file.error;
    ShowPicture(path, std::move(file));
    return {};
}

void WorkspaceWindow::StartOpening(const QByteArray& path, Refusal refusal)
{
    d->pictureAsked = true;
    GiveUpOpening();
    const quint64 id = ++d->lastOpening;
    d->awaited = id;
    d->awaitedRefusal = refusal;
    std::shared_ptr<PictureReadAhead::Slot> readAhead = TakePictureReadAhead();
    // A photo read ahead by now shows at once, as the editor starts: its first paint has it.
    if (std::optional<PictureFile> file = TakeDonePictureReadAhead(readAhead, path)) {
        Opened(id, path, std::move(*file));
        return;
    }
    auto abandoned = std::make_shared<std::atomic<bool>>(false);
    // Room first: a worker started could not be let go of if keeping it failed.
    d->openings.reserve(d->openings.size() + 1);
    Opening opening{id, abandoned, {}};
    try {
        // The window joins the worker before it goes; the result is posted to it.
        opening.worker = std::thread([this, id, path, readAhead, abandoned] {
            PictureFile file = ReadPictureFile(path, readAhead, abandoned.get());
            QMetaObject::invokeMethod(
                this, [this, id, path, file = std::move(file)]() mutable { Opened(id, path, std::move(file)); },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        LOG(WARNING) << "The picture is read on the GUI thread: " << error.what();
        Opened(id, path, ReadPictureFile(path, readAhead, nullptr));
        return;
    }
    d->openings.push_back(std::move(opening));
    // What was shown stays, its notice hidden: the indicator takes the middle.
    SetOpenNotice({});
    auto* busy = new Corvel::CorvelProgressCircular(d->area->viewport());
    busy->setObjectName(QStringLiteral("openBusyIndicator"));
    busy->setRange(0, 0);
    busy->setFixedSize(48, 48);
    d->busyPlace->addWidget(busy, 0, Qt::AlignCenter);
    busy->show();
    busy->raise();
    d->busy = busy;
}

void WorkspaceWindow::GiveUpOpening()
{
    for (Opening& opening : d->openings)
        opening.abandoned->store(true);
    d->awaited = 0;
    delete d->busy;
}

void WorkspaceWindow::Opened(quint64 opening, const QByteArray& path, PictureFile&& file)
{
    const auto done = std::find_if(d->openings.begin(), d->openings.end(),
                                   [opening](const Opening& o) { return o.id == opening; });
    if (done != d->openings.end()) {
        // It has posted this, its last deed.
        done->worker.join();
        d->openings.erase(done);
    }
    if (opening != d->awaited)
        return;
    d->awaited = 0;
    delete d->busy;
    const QString error = file.error;
    if (error.isEmpty())
        ShowPicture(path, std::move(file));
    if (d->awaitedRefusal == Refusal::Box) {
        // The box says why; the notice would repeat it word for word.
        SetOpenNotice({});
        ShowError(error);
        return;
    }
    // Over a picture that shows, the notice would only hide part of it, and for good.
    SetOpenNotice(d->view->HasPicture() ? QString() : error);
    emit openEnded(path, error);
}

void WorkspaceWindow::ShowPicture(const QByteArray& path, PictureFile&& file)
{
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
}

QString WorkspaceWindow::SaveFile(const QString& path)
{
    if (!d->view->HasPicture())
        return tr("There is no picture to save.");
    const QString name = QFileInfo(path).fileName();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!PictureSuffixes().contains(suffix))
        return tr("\"%1\" cannot be saved: choose a name ending in .png, .jpg or .jpeg.").arg(name);
    const QByteArray written = FormatOfSuffix(suffix);
    // An unchanged picture in its own format is the file as it was, its quality and metadata
    // kept; the orientation tag of a JPEG still says how to show it.
    const bool asItWas = !d->modified && written == d->view->Format() && !d->view->Encoded().isEmpty();
    QByteArray bytes = asItWas ? d->view->Encoded() : QByteArray();
    if (!asItWas) {
        QString error;
        // In the colours its file gives it, so that the new file keeps their profile; the view's
        // pixels are converted for the screen.
        const QImage image = d->view->Encoded().isEmpty()
                                 ? d->view->Full(&error)
                                 : DecodePicture(d->view->Encoded(), PictureColours::AsStored, &error);
        if (!image.isNull())
            bytes = EncodePicture(image, written, error);
        if (bytes.isNull())
            return tr("\"%1\" cannot be saved: %2").arg(name, error);
    }
    if (const QString error = WritePictureFile(path, bytes); !error.isEmpty())
        return tr("\"%1\" cannot be saved: %2").arg(name, error);

    // The window shows what was written: the loss of a JPEG, a transparency flattened.
    if (!asItWas) {
        QImage image = DecodePicture(bytes);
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
    if (!path.isEmpty())
        StartOpening(QFile::encodeName(path), Refusal::Box);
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
    const QString path = AskForPicture(this, QFileDialog::AcceptSave, d->path, d->view->Format());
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
    painter.drawImage(PlaceImage(image.size().scaled(page.size(), Qt::KeepAspectRatio), page), image);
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
