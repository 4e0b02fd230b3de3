#include "Kaleon/WorkspaceControllerHelper.h"

#include "Kaleon/IObjectsConnectorID.h"
#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/StatisticsEventHandler.h"
#include "Kaleon/WorkspaceWindow.h"
#include "LastSession_p.h"
#include "Tarsel/Exception.h"
#include "Util/NativeFileName.h"
#include "Util/ObjectsConnector.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

#include <glog/logging.h>

#include <cerrno>
#include <cstring>

namespace Kaleon {

namespace {

// The path's bytes, the name as the file system has it.
QByteArray NativeName(const ioPath& path)
{
    return QByteArray::fromStdString(path.utf8string());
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
    if (d->Window() == nullptr)
        d->pendingFile = NativeName(file);
    else
        d->Open(NativeName(file));
}

void WorkspaceControllerHelper::ActivateTool(const std::string& tool)
{
    d->tool = tool;
    LOG(INFO) << "Tool asked for: " << tool;
}

void WorkspaceControllerHelper::RestoreSession(const ioPath& sessionFile, const std::string& sessionId)
{
    if (sessionFile.empty() || !sessionFile.exists())
        TARSEL_THROW("No session");
    // A FIFO in its place would hold the start up for good.
    QFile file;
    switch (Util::OpenRegularFile(file, NativeName(sessionFile))) {
    case Util::OpenOutcome::Opened:
        break;
    case Util::OpenOutcome::NotRegular:
        TARSEL_THROW("The session " + sessionId + " cannot be read: it is not a regular file");
    case Util::OpenOutcome::Failed:
        TARSEL_THROW("The session " + sessionId + " cannot be read: " + std::strerror(errno));
    }
    const QString picture = QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
    if (picture.isEmpty())
        TARSEL_THROW("No session");
    if (d->Window() == nullptr)
        TARSEL_THROW("The session " + sessionId + " cannot be restored without a workspace");
    // A picture gone is known at once; one refused is known once it is read, and logged then.
    if (!QFileInfo::exists(picture))
        TARSEL_THROW("The session " + sessionId + " cannot be restored: " + picture.toStdString() + " is gone");
    const QString error = d->Open(QFile::encodeName(picture), true);
    if (!error.isEmpty())
        TARSEL_THROW("The session " + sessionId + " cannot be restored: " + error.toStdString());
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
