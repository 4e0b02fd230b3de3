#include "Kaleon/WorkspaceControllerHelper.h"

#include "Kaleon/IObjectsConnectorID.h"
#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/StatisticsEventHandler.h"
#include "Kaleon/WorkspaceWindow.h"
#include "LastSession_p.h"
#include "PictureWork_p.h"
#include "Util/NativeFileName.h"
#include "Util/ObjectsConnector.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

#include <glog/logging.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace Kaleon {

namespace {

// The path's bytes, the name as the file system has it.
QByteArray NativeName(const ioPath& path)
{
    return QByteArray::fromStdString(path.utf8string());
}

// How long the end waits for a session file's read: one still under way is blocked in the file
// system, and is left to end alone.
constexpr std::chrono::milliseconds SESSION_END_BOUND{100};

// Said when no session is stored, in place of a cause.
const char* const NO_SESSION = "No session to restore";

// What a session file says: the picture it names (bytes, as the file system has it), else why it
// says nothing.
struct SessionText
{
    QByteArray picture;
    std::string failure;
    // Another program holds the file under a lease and had not let go by the deadline: nothing is
    // said yet.
    bool held = false;
};

// Reads the session file, waiting for a lease on it until leaseDeadline. A FIFO in its place would
// hold the start up for good: only a regular file is opened.
SessionText ReadSessionFile(const QByteArray& native, std::chrono::steady_clock::time_point leaseDeadline)
{
    QFile file;
    switch (Util::OpenRegularFile(file, native, leaseDeadline)) {
    case Util::OpenOutcome::Opened:
        break;
    case Util::OpenOutcome::NotRegular:
        return {{}, "its file cannot be read: it is not a regular file"};
    case Util::OpenOutcome::Failed:
        if (errno == EWOULDBLOCK)
            return {{}, {}, true};
        if (errno == ENOENT)
            return {{}, NO_SESSION};
        return {{}, std::string("its file cannot be read: ") + std::strerror(errno)};
    }
    const QByteArray picture = QFile::encodeName(QString::fromUtf8(file.readLine(64 * 1024)).trimmed());
    if (picture.isEmpty())
        return {{}, NO_SESSION};
    return {picture, {}};
}

class Controller final : public IWorkspaceController
{
public:
    Controller(std::function<QString()> currentFile, StatisticsEventHandler* statistics,
               std::shared_ptr<LastSession> session)
        : m_currentFile(std::move(currentFile)), m_statistics(statistics), m_session(std::move(session))
    {
    }

    void SetCoreEventHandler(PhotoCore::ICoreEventHandler* handler) override { m_coreEventHandler = handler; }
    PhotoCore::IStatisticsEventHandler* GetStatisticsHandler() override { return m_statistics; }
    QString GetCurrentFilePath() const override { return m_currentFile(); }
    void FillStatisticsParams(PhotoCore::ParamListString& params) const override
    {
        params["fileFormat"] = QFileInfo(m_currentFile()).suffix().toLower().toStdString();
    }
    std::shared_ptr<IWorkspaceSession> GetCurrentSession() override { return m_session; }

private:
    std::function<QString()> m_currentFile;
    StatisticsEventHandler* m_statistics;
    std::shared_ptr<LastSession> m_session;
    PhotoCore::ICoreEventHandler* m_coreEventHandler = nullptr;
};

} // namespace

// The helper's face on the bus; the helper itself is no QObject.
class WorkspaceControllerHelper::FileListReceiver : public QObject
{
    Q_OBJECT

public:
    explicit FileListReceiver(WorkspaceControllerHelper& helper) : m_helper(helper) {}

public slots:
    void OnSetFileList(const QStringList& files)
    {
        // The viewer shows one picture: the first of the list.
        if (!files.isEmpty())
            m_helper.AddFileToOpen(ioPath(QFile::encodeName(files.constFirst()).toStdString()));
    }

private:
    WorkspaceControllerHelper& m_helper;
};

struct WorkspaceControllerHelper::Impl
{
    const Proc::ICoreFactories* factories = nullptr;
    std::shared_ptr<StatisticsEventHandler> statistics;
    std::unique_ptr<FileListReceiver> receiver;
    IWorkspaceWindow* window = nullptr;
    QPointer<QObject> windowObject;
    std::shared_ptr<IWorkspaceController> controller;
    std::shared_ptr<LastSession> session;
    QByteArray pendingFile;
    std::string tool;
    // To the end of the opens of our own window.
    QMetaObject::Connection openEnded;
    // The read of a session file another program holds, while it waits; 0 for none.
    quint64 sessionRead = 0;
    // Last: it ends first, and no result comes after.
    std::unique_ptr<PictureWork> work;

    IWorkspaceWindow* Window() const { return windowObject ? window : nullptr; }

    // The reason when the file cannot be opened, else empty. native: the name as the file system
    // has it (bytes); restoring: the picture of the stored session. Our own window reads the file
    // on a worker and tells the outcome later.
    QString Open(const QByteArray& native, bool restoring = false)
    {
        // The window's interface takes text, which cannot hold a name that is not valid in the
        // locale's encoding; our own window takes the bytes.
        if (auto* own = dynamic_cast<WorkspaceWindow*>(Window())) {
            // Before the open: a picture read ahead ends it at once.
            session->SetRestoring(restoring);
            own->BeginOpen(native);
            return {};
        }
        const QString error = Window()->OpenFile(QFile::decodeName(native));
        Opened(native, error);
        return error;
    }

    // Logs why the session cannot come back; the session saved at a quit is then the picture shown.
    void Refuse(const std::string& sessionId, const std::string& cause)
    {
        session->SetRestoring(false);
        if (cause == NO_SESSION)
            LOG(ERROR) << NO_SESSION;
        else
            LOG(ERROR) << "The session " << sessionId << " cannot be restored: " << cause;
    }

    // Opens the picture that the session file says, or logs why it cannot.
    void Restore(const std::string& sessionId, const SessionText& text)
    {
        if (!text.failure.empty())
            return Refuse(sessionId, text.failure);
        if (Window() == nullptr)
            return Refuse(sessionId, "there is no workspace");
        // A picture gone, like one that cannot be read, is refused by the window's read, which
        // says why in the window, where the picture would be, and in the log.
        Open(text.picture, true);
    }

    void GiveUpSessionRead()
    {
        if (sessionRead != 0)
            work->GiveUp(std::exchange(sessionRead, 0));
    }

    void Opened(const QByteArray& native, const QString& error)
    {
        session->SetRestoring(false);
        const QString file = QFile::decodeName(native);
        if (error.isEmpty()) {
            const QSize size = Window()->ImageSize();
            LOG(INFO) << "Workspace opened " << file.toStdString() << " " << size.width() << "x" << size.height();
            return;
        }
        LOG(ERROR) << "Workspace cannot open " << file.toStdString() << ": " << error.toStdString();
        statistics->OnStatisticsEvent(PhotoCore::IStatisticsEventHandler::NAME_FILE_OPEN_ERROR,
                                      {{"fileFormat", QFileInfo(file).suffix().toLower().toStdString()}});
    }
};

WorkspaceControllerHelper::WorkspaceControllerHelper(const Initializer& initializer) : d(std::make_unique<Impl>())
{
    d->factories = initializer.factories;
    d->statistics = initializer.statisticsHandler ? initializer.statisticsHandler
                                                  : std::make_shared<StatisticsEventHandler>();
    d->receiver = std::make_unique<FileListReceiver>(*this);
    std::function<QString()> currentFile = [impl = d.get()] {
        return impl->Window() ? impl->Window()->CurrentFilePath() : QString();
    };
    d->session = std::make_shared<LastSession>(currentFile);
    d->controller = std::make_shared<Controller>(std::move(currentFile), d->statistics.get(), d->session);
}

WorkspaceControllerHelper::~WorkspaceControllerHelper() = default;

void WorkspaceControllerHelper::Initialize(IWorkspaceWindow* window)
{
    auto* object = dynamic_cast<QObject*>(window);
    if (object == nullptr) {
        LOG(ERROR) << "The workspace window is missing";
        return;
    }
    d->window = window;
    d->windowObject = object;
    QObject::disconnect(d->openEnded);
    if (auto* own = dynamic_cast<WorkspaceWindow*>(window))
        d->openEnded = QObject::connect(own, &WorkspaceWindow::openEnded, d->receiver.get(),
                                        [impl = d.get()](const QByteArray& path, const QString& error) {
                                            impl->Opened(path, error);
                                        });
    window->Initialize(d->controller);
    static_cast<void>(Util::ObjectsConnector::registerReceiver(IObjectsConnectorID::SET_FILE_LIST, d->receiver.get(),
                                                               "1OnSetFileList(const QStringList&)", false));
    if (!d->pendingFile.isEmpty())
        d->Open(std::exchange(d->pendingFile, QByteArray()));
}

void WorkspaceControllerHelper::AddFileToOpen(const ioPath& file)
{
    if (file.empty())
        return;
    d->GiveUpSessionRead();
    if (d->Window() == nullptr)
        d->pendingFile = NativeName(file);
    else
        d->Open(NativeName(file));
}

void WorkspaceControllerHelper::RefuseFile(const ioPath& file, const QString& reason)
{
    if (file.empty())
        return;
    d->GiveUpSessionRead();
    // Our own window says why, and the log learns it from the window's openEnded.
    if (auto* own = dynamic_cast<WorkspaceWindow*>(d->Window()))
        own->Refuse(NativeName(file), reason);
    else
        LOG(ERROR) << "Workspace cannot open " << file.utf8string() << ": " << reason.toStdString();
}

void WorkspaceControllerHelper::ActivateTool(const std::string& tool)
{
    d->tool = tool;
    LOG(INFO) << "Tool asked for: " << tool;
}

void WorkspaceControllerHelper::RestoreSession(const ioPath& sessionFile, const std::string& sessionId)
{
    d->GiveUpSessionRead();
    if (sessionFile.empty())
        return d->Refuse(sessionId, NO_SESSION);
    if (d->Window() == nullptr)
        return d->Refuse(sessionId, "there is no workspace");
    const QByteArray native = NativeName(sessionFile);
    const SessionText text = ReadSessionFile(native, std::chrono::steady_clock::now());
    if (!text.held)
        return d->Restore(sessionId, text);
    // Another program holds the file (a sync client, a file server): it is read once it lets go,
    // the window answering meanwhile; the stored session stays until its picture shows.
    LOG(INFO) << "The session " << sessionId << " waits for another program to let go of its file";
    d->session->SetRestoring(true);
    if (!d->work)
        d->work = std::make_unique<PictureWork>(SESSION_END_BOUND);
    auto read = [impl = d.get(), native, sessionId](const std::atomic<bool>&) -> PictureWork::Done {
        SessionText text = ReadSessionFile(native, std::chrono::steady_clock::time_point::max());
        return [impl, sessionId, text = std::move(text)] {
            impl->sessionRead = 0;
            // A picture asked for meanwhile in the window's own File > Open comes first.
            const auto* own = dynamic_cast<const WorkspaceWindow*>(impl->Window());
            if (own != nullptr && (own->IsOpening() || !own->CurrentFilePath().isEmpty())) {
                impl->session->SetRestoring(false);
                LOG(INFO) << "The session " << sessionId << " is not restored: another picture came first";
                return;
            }
            impl->Restore(sessionId, text);
        };
    };
    d->sessionRead = d->work->Start(std::move(read));
}

StatisticsEventHandler* WorkspaceControllerHelper::GetStatisticsHandler() const
{
    return d->statistics.get();
}

std::shared_ptr<IWorkspaceController> WorkspaceControllerHelper::GetController() const
{
    return d->controller;
}

const Proc::ICoreFactories* WorkspaceControllerHelper::GetCoreFactories() const
{
    return d->factories;
}

std::string WorkspaceControllerHelper::GetActiveTool() const
{
    return d->tool;
}

} // namespace Kaleon

#include "WorkspaceControllerHelper.moc"
