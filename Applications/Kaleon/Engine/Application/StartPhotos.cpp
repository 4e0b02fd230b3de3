/*
 * Opens the photos named on the command line one at a time, through the workspace, and waits for
 * the window's openEnded report on each. Start queues them; it either hands the input file to
 * openFirst or begins OpenNext itself. OnOpenEnded then moves on after a failure and stops at the
 * first success or at a report for another path. Held photos are refused without being read.
 * Refusals are keyed by command-line position, and at the end they are joined into one message
 * about the first named photo.
 */
#include "StartPhotos.h"

#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"

#include <QFile>
#include <QFileInfo>

#include <glog/logging.h>

#include <utility>

namespace Kaleon {

namespace {

// These UTF-8 bytes are what m_awaitedPath holds and what openEnded's path is compared with.
QByteArray NativeName(const ioPath& file)
{
    return QByteArray::fromStdString(file.utf8string());
}

// The window's wording of a refusal, "\"name\" cannot be opened: reason".
QString Refusal(const ioPath& file, const QString& reason)
{
    const QString name = QFileInfo(QFile::decodeName(NativeName(file))).fileName();
    return WorkspaceWindow::tr("\"%1\" cannot be opened: %2").arg(name, reason);
}

} // namespace

StartPhotos::StartPhotos(WorkspaceControllerHelper& workspace, WorkspaceWindow* window)
    : m_workspace(workspace), m_window(window)
{
    if (window != nullptr)
        connect(window, &WorkspaceWindow::openEnded, this, &StartPhotos::OnOpenEnded);
}

StartPhotos::~StartPhotos() = default;

void StartPhotos::Start(const CommandLine& line, const std::function<void()>& openFirst)
{
    m_toOpen.clear();
    m_refusals.clear();
    // Without a window openEnded is never connected, so only the first photo is handled.
    m_active = m_window != nullptr;
    std::size_t position = 0;
    std::deque<Photo> passedOver;
    for (const PassedOverPhoto& photo : line.passedOver)
        passedOver.push_back({photo.file, photo.held, position++, true});
    // Positions follow the command line: two passed-over photos, an input file and one later file
    // get 0, 1, 2 and 3.
    const std::size_t taken = position;
    if (!line.inputFile.empty())
        ++position;
    for (const ioPath& file : line.laterFiles)
        m_toOpen.push_back({file, false, position++, false});
    // Read last, should nothing else show: the check found them unfit already.
    m_toOpen.insert(m_toOpen.end(), passedOver.begin(), passedOver.end());
    m_firstNamed = !line.passedOver.empty() ? line.passedOver.front().file : line.inputFile;
    if (line.inputFile.empty()) {
        if (m_active)
            OpenNext();
        else if (!line.passedOver.empty() && line.passedOver.front().held)
            m_workspace.RefuseFile(line.passedOver.front().file, HeldPhotoReason());
        else if (!line.passedOver.empty())
            m_workspace.AddFileToOpen(line.passedOver.front().file);
        return;
    }
    m_awaited = {line.inputFile, false, taken, false};
    m_awaitedPath = NativeName(line.inputFile);
    openFirst();
}

void StartPhotos::OnOpenEnded(const QByteArray& path, const QString& error)
{
    if (!m_active)
        return;
    // Another picture came first.
    if (path != m_awaitedPath) {
        m_active = false;
        return;
    }
    // A successful open ends the sequence; the photos still queued are not opened.
    if (error.isEmpty()) {
        m_active = false;
        return;
    }
    // Passed-over photos carry checked as true and were already judged unfit, so only the others
    // are warned about.
    if (!m_awaited.checked)
        LOG(WARNING) << "The photo \"" << m_awaited.file.utf8string()
                     << "\" named on the command line is passed over: " << error.toStdString();
    // read is true because the window itself showed this reason.
    m_refusals[m_awaited.position] = {error, true};
    OpenNext();
}

void StartPhotos::OpenNext()
{
    while (!m_toOpen.empty()) {
        Photo photo = std::move(m_toOpen.front());
        m_toOpen.pop_front();
        // A held photo is never handed to the workspace; its refusal is recorded with read false.
        if (photo.held) {
            m_refusals[photo.position] = {Refusal(photo.file, HeldPhotoReason()), false};
            continue;
        }
        m_awaited = std::move(photo);
        m_awaitedPath = NativeName(m_awaited.file);
        m_workspace.AddFileToOpen(m_awaited.file);
        return;
    }
    m_active = false;
    if (m_refusals.empty())
        return;
    // The window already says why the one photo it read does not show.
    const auto first = m_refusals.begin();
    if (m_refusals.size() == 1 && first->second.read)
        return;
    // It says why the first named does not show, as it says it of one photo; the others' reasons
    // follow, a line each.
    const QString prefix = Refusal(m_firstNamed, QString());
    const QString& text = first->second.text;
    // Drops the name wording so only the reason is left: "\"a.jpg\" cannot be opened: damaged"
    // becomes "damaged" when a.jpg is the first named.
    QString reason = text.startsWith(prefix) ? text.mid(prefix.size()) : text;
    // Later refusals keep their full wording, one per line.
    for (auto other = std::next(first); other != m_refusals.end(); ++other)
        reason += QLatin1Char('\n') + other->second.text;
    m_workspace.RefuseFile(m_firstNamed, reason);
}

} // namespace Kaleon
