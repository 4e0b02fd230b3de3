#include "Kaleon/WorkspaceWindow.h"

#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceUser.h"
#include "CorvelProgressCircular.h"
#include "LastSession_p.h"
#include "PictureFileDialog_p.h"
#include "PictureFile_p.h"
#include "PicturePrint_p.h"
#include "PictureReadAhead_p.h"
#include "PictureReader_p.h"
#include "PictureView_p.h"
#include "PictureWriter_p.h"
#include "PictureWork_p.h"
#include "StopOnExit_p.h"
#include "Util/AlertBox.h"
#include "Util/FileListingDialog.h"
#include "Util/MemoryBudget.h"
#include "Util/NativeFileName.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <glog/logging.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Kaleon {

namespace {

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

// A printer that tells when a page is begun: a print given up before then printed nothing.
class PagePrinter : public QPrinter
{
public:
    QPaintEngine* paintEngine() const override
    {
        begun->store(true);
        return QPrinter::paintEngine();
    }

    // Shared with what the log says of the print should the end give it up.
    const std::shared_ptr<std::atomic<bool>> begun = std::make_shared<std::atomic<bool>>(false);
};

// The file name as the log names it: its bytes, which are the file's whatever the locale.
std::string Named(const QString& path)
{
    return "\"" + QFile::encodeName(path).toStdString() + "\"";
}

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
    // A save or a print waiting for its turn, and what the log says should the end come first.
    struct Output
    {
        std::function<void()> start;
        std::string neverStarted;
    };

    // Names the saves and prints the end came before.
    void LogNeverStarted()
    {
        for (const Output& output : std::exchange(outputs, {}))
            LOG(WARNING) << output.neverStarted;
    }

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
    // Made before the work, so that an exit() names the saves and prints it never started after
    // the work's end has named those it gave up, as the window's end does.
    std::unique_ptr<StopOnExit> outputsOnExit = std::make_unique<StopOnExit>([this] { LogNeverStarted(); });
    // Reads, decodes, averagings, saves and prints off the GUI thread. Ended first: no result
    // comes to a window that goes.
    std::unique_ptr<PictureWork> work = std::make_unique<PictureWork>();
    // The open whose picture the window waits for (its job); 0 when none.
    quint64 awaited = 0;
    // Counts the pictures opened, so that a save asked for before another was opened leaves it.
    quint64 picture = 0;
    // Counts the pictures the view was given, opened or written by a save.
    quint64 given = 0;
    // Saves and prints run one after the other, each with the picture shown when it was asked
    // for, so that no two decode a large picture at the same time: the one under way (its job, 0
    // when none) and those to come.
    quint64 output = 0;
    std::deque<Output> outputs;
    // The name of the file the save under way writes, or of the picture the print under way
    // prints; empty when none does.
    QString saving;
    QString printing;
    // Under the busy indicator while a save runs: what it writes.
    QLabel* savingLabel = nullptr;
    Refusal awaitedRefusal = Refusal::Notice;
    // Over the middle of the picture area while the window waits for a picture.
    QVBoxLayout* busyPlace = nullptr;
    // Made for each wait: once started, its animation runs for as long as it lives.
    QPointer<Corvel::CorvelProgressCircular> busy;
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

    d->view = new PictureView(DecodeAgain, *d->work, this);
    d->view->SetWaitChanged([this] { UpdateBusy(); });
    // Actual Size that cannot have the picture's pixels stays fitted and says why.
    d->view->SetFullRefused([this](const QString& reason) {
        d->area->SetFit(true);
        const bool memory = IsOutOfMemory(reason);
        QString text = tr("\"%1\" cannot be shown at its actual size: %2")
                           .arg(QFileInfo(d->path).fileName(),
                                memory              ? tr("there is not enough memory for all its pixels.")
                                : reason.isEmpty() ? tr("the picture in it cannot be read.")
                                                   : reason);
        // A save or print asked for before keeps the memory it needs; it comes back once it is done.
        if (memory)
            text += HeldBy(Work::ActualSize);
        ShowError(text);
    });
    d->view->SetSettled([this] { StartNextOutput(); });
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
    d->busyPlace->addStretch(1);
    d->savingLabel = new QLabel(d->area->viewport());
    d->savingLabel->setObjectName(QStringLiteral("savingLabel"));
    d->savingLabel->setTextFormat(Qt::PlainText);
    d->savingLabel->setAutoFillBackground(true);
    d->savingLabel->setMargin(6);
    d->savingLabel->hide();
    d->busyPlace->addWidget(d->savingLabel, 0, Qt::AlignCenter);
    d->busyPlace->addStretch(1);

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
    d->outputsOnExit.reset();
    // Nothing the workers make comes to a window that goes.
    d->work.reset();
    d->LogNeverStarted();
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

void WorkspaceWindow::Refuse(const QByteArray& path, const QString& reason)
{
    d->pictureAsked = true;
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    const QString error = tr("\"%1\" cannot be opened: %2").arg(name, reason);
    if (!IsOpening())
        SetOpenNotice(d->view->HasPicture() ? QString() : error);
    emit openEnded(path, error);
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
    d->awaitedRefusal = refusal;
    std::shared_ptr<PictureReadAhead::Slot> readAhead = TakePictureReadAhead();
    // A photo read ahead by now shows at once, as the editor starts: its first paint has it.
    if (std::optional<PictureFile> file = TakeDonePictureReadAhead(readAhead, path)) {
        Opened(path, std::move(*file));
        return;
    }
    // The window is used by the result only, on the GUI thread, and the work ends with it.
    d->awaited = d->work->Start([this, path, readAhead](const std::atomic<bool>& abandoned) -> PictureWork::Done {
        PictureFile file = ReadPictureFile(path, readAhead, &abandoned);
        return [this, path, file = std::move(file)]() mutable { Opened(path, std::move(file)); };
    });
    // What was shown stays, its notice hidden: the indicator takes the middle.
    SetOpenNotice({});
    UpdateBusy();
}

void WorkspaceWindow::GiveUpOpening()
{
    if (d->awaited != 0) {
        d->work->GiveUp(std::exchange(d->awaited, 0));
        d->view->AskAgain();
    }
    UpdateBusy();
}

void WorkspaceWindow::UpdateBusy()
{
    // Whatever shows meanwhile, the save under way says what it writes.
    d->savingLabel->setText(d->saving.isEmpty() ? QString() : tr("Saving %1…").arg(d->saving));
    d->savingLabel->setVisible(!d->saving.isEmpty());
    const bool busy = d->awaited != 0 || IsSavingOrPrinting() || d->view->WaitsForFull();
    if (!busy) {
        delete d->busy;
        return;
    }
    if (d->busy)
        return;
    auto* ring = new Corvel::CorvelProgressCircular(d->area->viewport());
    ring->setObjectName(QStringLiteral("openBusyIndicator"));
    ring->setRange(0, 0);
    ring->setFixedSize(48, 48);
    // Above the saving text, between the stretches that keep both in the middle.
    d->busyPlace->insertWidget(1, ring, 0, Qt::AlignCenter);
    ring->show();
    ring->raise();
    d->busy = ring;
}

void WorkspaceWindow::Opened(const QByteArray& path, PictureFile&& file)
{
    d->awaited = 0;
    UpdateBusy();
    QString error = file.error;
    if (file.outOfMemory)
        error += HeldBy(Work::Open);
    // The open's memory is given back: what the view lacked may fit now.
    d->view->AskAgain();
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
    d->view->SetLackingText(LackingText(QFileInfo(QFile::decodeName(path)).fileName()));
    d->view->SetPicture(std::move(file.image), std::move(file.encoded), std::move(file.format), file.converted);
    ++d->picture;
    ++d->given;
    d->path = QFileInfo(QFile::decodeName(path)).absoluteFilePath();
    d->pathIsText = Util::NativeNameAsText(path).has_value();
    SetModified(false);
    // The users see the new document through the controller, handed on again.
    Initialize(d->controller);
}

QString WorkspaceWindow::SaveFile(const QString& path)
{
    SaveOrder order;
    if (QString refused = OrderSave(path, order); !refused.isEmpty())
        return refused;
    return SaveEnded(order, SavePicture(order, nullptr));
}

void WorkspaceWindow::BeginSave(const QString& path)
{
    // What is written is taken now: whatever shows by the time the save starts changes nothing of it.
    SaveOrder order;
    if (QString refused = OrderSave(path, order); !refused.isEmpty()) {
        ShowError(refused);
        return;
    }
    const std::string named = Named(order.path);
    // What the save will take is held from now against what is asked after it.
    auto claim = std::make_shared<Util::MemoryClaim>(Util::MemoryBudget::Claim(SaveCost(order, d->view->PictureSize())));
    QueueOutput(
        [this, order, named, claim]() mutable {
            // Written as it was, after a save that ended meanwhile gave the view its own picture:
            // the view is given this file's again.
            order.readBack = order.asItWas && order.picture == d->picture && order.given != d->given;
            auto putInPlace = std::make_shared<std::atomic<bool>>(false);
            d->output = d->work->Start(
                [this, order, putInPlace, claim](const std::atomic<bool>& abandoned) -> PictureWork::Done {
                    SaveOutcome saved;
                    {
                        const Util::MemoryClaim::Scope claimed(*claim);
                        saved = SavePicture(order, &abandoned, putInPlace.get());
                    }
                    claim->Release();
                    return [this, order, saved = std::move(saved)] {
                        // Taken in first: the next save starts from the picture this one wrote.
                        QString error = SaveEnded(order, saved);
                        if (saved.outOfMemory)
                            error += HeldBy(Work::Output);
                        OutputEnded();
                        ShowError(error);
                    };
                },
                [named, putInPlace](bool) {
                    return putInPlace->load()
                               ? named + " may be saved: the end gave its save up as it put the file in place, or "
                                         "after; the file there is whole, old or new"
                               : named + " not saved: the end gave its save up before it was written; the file "
                                         "there is untouched";
                });
            d->saving = QFileInfo(order.path).fileName();
            UpdateBusy();
        },
        named + " not saved: the end came before its save began; the file there is untouched");
}

QString WorkspaceWindow::OrderSave(const QString& path, SaveOrder& order) const
{
    if (!d->view->HasPicture())
        return tr("There is no picture to save.");
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!PictureSuffixes().contains(suffix))
        return tr("\"%1\" cannot be saved: choose a name ending in .png, .jpg or .jpeg.")
            .arg(QFileInfo(path).fileName());
    order.path = path;
    order.format = FormatOfSuffix(suffix);
    // An unchanged picture in its own format is the file as it was, its quality and metadata
    // kept; the orientation tag of a JPEG still says how to show it.
    order.asItWas = !d->modified && order.format == d->view->Format() && !d->view->Encoded().isEmpty();
    order.encoded = d->view->Encoded();
    // The full-size pixels at hand are written when they hold the file's own colours: decoding the
    // file again would take their memory a second time.
    if (!order.asItWas && (order.encoded.isEmpty() || !d->view->Converted())) {
        order.held = d->view->FullAtHand();
        // Not at hand yet (Actual Size still decodes them): taken from the view's decode, not
        // decoded again beside it.
        order.fromSource = order.held.isNull();
    }
    order.source = d->view->Source();
    order.picture = d->picture;
    order.given = d->given;
    return {};
}

QString WorkspaceWindow::SaveEnded(const SaveOrder& order, const SaveOutcome& saved)
{
    if (!saved.error.isEmpty() || saved.givenUp)
        return saved.error;
    // Another picture shows since it was asked for: the file is written, and the window stays
    // with the picture it shows, under its own name.
    if (order.picture != d->picture)
        return {};
    // Still the same photo, as written: a save asked for meanwhile still takes its place.
    QImage written = saved.written;
    QByteArray bytes = saved.bytes;
    QString unreadable = saved.unreadable;
    bool converted = saved.converted;
    // The view holds the picture of this file already only when it was written as it was and no
    // other save gave the view its picture since.
    const bool readBack = !order.asItWas || order.given != d->given;
    if (written.isNull() && readBack && unreadable.isEmpty()) {
        // Written as it was while another save gave the view its picture: a SaveFile on this
        // thread, as a save on the worker reads its file back then. It decodes on this thread
        // as SaveFile encodes.
        written = DecodeForScreen(order.encoded, nullptr, &unreadable, converted);
        bytes = order.encoded;
    }
    const QString name = QFileInfo(order.path).fileName();
    const bool lacking = IsOutOfMemory(unreadable);
    // Its bytes, kept, give the picture once memory is given back: the window is the file's, and
    // its view says meanwhile that it cannot show it yet.
    const QSize size = written.isNull() && lacking ? KeptPictureSize(bytes) : QSize();
    if (written.isNull() && readBack && !size.isValid()) {
        // The window would bear the file's name over another picture: it stays the one it was.
        const QString reason = lacking              ? tr("there is not enough memory to show it.")
                               : unreadable.isEmpty() ? tr("the picture in it cannot be read.")
                                                      : unreadable;
        return tr("\"%1\" is saved, but the window cannot show it: %2").arg(name, reason) +
               (lacking ? HeldBy(Work::ReadBack) : QString());
    }
    if (!written.isNull() || size.isValid()) {
        d->view->SetLackingText(LackingText(name));
        if (written.isNull())
            d->view->SetPicture(size, bytes, order.format);
        else
            d->view->SetPicture(written, bytes, order.format, converted);
        ++d->given;
    }
    const QString previous = d->path;
    d->path = QFileInfo(order.path).absoluteFilePath();
    d->pathIsText = true;
    SetModified(false);
    emit saveFileAfter(previous, d->path, false);
    return {};
}

void WorkspaceWindow::QueueOutput(std::function<void()> start, std::string neverStarted)
{
    d->outputs.push_back({std::move(start), std::move(neverStarted)});
    StartNextOutput();
    UpdateBusy();
}

void WorkspaceWindow::OutputEnded()
{
    d->output = 0;
    d->saving.clear();
    d->printing.clear();
    // The output's memory is given back: what the view lacked may fit now.
    d->view->AskAgain();
    StartNextOutput();
    UpdateBusy();
    if (!IsSavingOrPrinting())
        emit outputsDone();
}

void WorkspaceWindow::StartNextOutput()
{
    if (d->output != 0 || d->outputs.empty())
        return;
    // A save or print decodes the picture again or takes the view's pixels: it starts once the
    // view's own work is done (the fit of a picture a save read back, the decode for Actual Size),
    // so that it shares or follows what that work holds rather than decoding beside it.
    d->view->LetGoOfFull();
    if (!d->view->Settled())
        return;
    const std::function<void()> next = std::move(d->outputs.front().start);
    d->outputs.pop_front();
    next();
    UpdateBusy();
}

QString WorkspaceWindow::HeldBy(Work refused) const
{
    QString held;
    const auto add = [&held](const QString& sentence) { held += QLatin1Char(' ') + sentence; };
    if (refused != Work::Output) {
        if (!d->saving.isEmpty())
            add(tr("Saving \"%1\", asked for before it, holds memory: try again once it is done.").arg(d->saving));
        else if (!d->printing.isEmpty())
            add(tr("Printing \"%1\", asked for before it, holds memory: try again once it is done.").arg(d->printing));
        else if (IsSavingOrPrinting())
            add(tr("A save or print asked for before it holds memory: try again once it is done."));
    }
    if (refused != Work::ActualSize && !d->view->fit && d->view->HasPicture())
        add(tr("\"%1\" shown at its actual size holds memory: fit it to the window and try again.")
                .arg(QFileInfo(d->path).fileName()));
    if (refused != Work::Open && d->awaited != 0)
        add(tr("Opening another picture holds memory: try again once it is shown."));
    return held;
}

QString WorkspaceWindow::LackingText(const QString& name)
{
    return tr("There is not enough memory to show \"%1\" now. It shows once memory is given back.").arg(name);
}

bool WorkspaceWindow::IsSavingOrPrinting() const
{
    return d->output != 0 || !d->outputs.empty();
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
        BeginSave(d->path);
}

void WorkspaceWindow::OnSaveAs()
{
    if (!d->view->HasPicture())
        return;
    const QString path = AskForPicture(this, QFileDialog::AcceptSave, d->path, d->view->Format());
    if (!path.isEmpty())
        BeginSave(path);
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
    auto printer = std::make_shared<PagePrinter>();
    {
        // Gone before a worker takes the printer.
        Util::FileListingDialog<QPrintDialog> dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    const QString name = QFileInfo(d->path).fileName();
    // The printer's file, when it prints to one, is what the print leaves untouched or not.
    const std::string named = Named(name) + (printer->outputFileName().isEmpty()
                                                 ? std::string()
                                                 : " (to " + Named(printer->outputFileName()) + ")");
    // The picture shown now is printed, once the saves and prints asked for before are done; what
    // it will take is held from now against what is asked after it.
    const QImage held = d->view->FullAtHand();
    bool alpha = held.hasAlphaChannel();
    const quint64 decode = held.isNull() ? DecodeCost(d->view->Encoded(), &alpha) : 0;
    auto claim = std::make_shared<Util::MemoryClaim>(
        Util::MemoryBudget::Claim(decode + PrintCost(*printer, d->view->PictureSize(), alpha)));
    QueueOutput(
        [this, printer, name, named, held, source = d->view->Source(), claim] {
            // Pages begun by the dialog's own look at the printer are not the print's.
            printer->begun->store(false);
            d->printing = name;
            d->output = d->work->Start(
                [this, printer, name, held, source, claim](const std::atomic<bool>& abandoned) -> PictureWork::Done {
                    QString error;
                    {
                        const Util::MemoryClaim::Scope claimed(*claim);
                        error = PrintPicture(*printer, held, *source, abandoned);
                    }
                    claim->Release();
                    if (abandoned.load())
                        return {};
                    return [this, name, error] {
                        const QString held = IsLackOfMemoryToPrint(error) ? HeldBy(Work::Output) : QString();
                        OutputEnded();
                        if (!error.isEmpty())
                            ShowError(tr("\"%1\" cannot be printed: %2").arg(name, error) + held);
                    };
                },
                [named, begun = printer->begun](bool ended) {
                    return ended && !begun->load()
                               ? named + " not printed: the end gave its print up before its page was begun; "
                                         "nothing of it was printed"
                               : named + " may be printed, whole or in part: the end gave its print up once its "
                                         "page was begun, or could not stop it";
                });
            UpdateBusy();
        },
        named + " not printed: the end came before its print began; nothing of it was printed");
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

void WorkspaceWindow::hideEvent(QHideEvent* event)
{
    WorkspaceWidget::hideEvent(event);
    // Note: not called from the window's own end, whose work is gone by then.
    if (!event->spontaneous())
        d->view->GiveUpMaking();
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
