#include "Kaleon/RestorableGeometry.h"

#include "PhotoCore/SettingsKeys.h"
#include "PhotoUtil/SettingsName.h"

#include "App/IApplicationSettingsManager.h"
#include "Application.h"
#include "Util/ByteVector.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace Kaleon {

namespace {

// How long a geometry must last in the normal state to count as the normal geometry: longer than
// the window manager takes between resizing a window it maximises and saying so.
constexpr int SETTLE_MS = 300;

constexpr Qt::WindowStates NOT_NORMAL = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

// X keeps a window's position and size in 16 bits: a saved rectangle past that was never a
// window's, and QRect's own arithmetic (its width, its centre) would overflow on it.
constexpr qint64 COORDINATE_LIMIT = 32767;

// Whether rect is a window's, read from its corners alone.
bool Plausible(const QRect& rect)
{
    const auto inRange = [](int coordinate) { return qAbs(qint64(coordinate)) <= COORDINATE_LIMIT; };
    return inRange(rect.left()) && inRange(rect.top()) && inRange(rect.right()) && inRange(rect.bottom()) &&
           rect.isValid() && qint64(rect.right()) - rect.left() < COORDINATE_LIMIT &&
           qint64(rect.bottom()) - rect.top() < COORDINATE_LIMIT;
}

// Whether margins are a window manager's frame for a window in area: a border and a title bar,
// never half the screen.
bool PlausibleFrame(const QMargins& margins, const QRect& area)
{
    return 2 * (margins.left() + margins.right()) <= area.width() &&
           2 * (margins.top() + margins.bottom()) <= area.height();
}

// The fields of Qt's saveGeometry bytes (version 2 and later), read and written back as Qt does.
struct SavedGeometry
{
    static constexpr quint32 MAGIC = 0x1D9D0CB;

    static std::optional<SavedGeometry> Read(const QByteArray& bytes)
    {
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_0);
        quint32 magic = 0;
        quint16 major = 0;
        quint16 minor = 0;
        SavedGeometry saved;
        stream >> magic >> major >> minor >> saved.frame >> saved.normal >> saved.screen >> saved.maximised >>
            saved.fullScreen >> saved.screenWidth;
        if (major > 2)
            stream >> saved.geometry;
        if (magic != MAGIC || major < 2 || major > 3 || stream.status() != QDataStream::Ok ||
            !Plausible(saved.frame) || !Plausible(saved.normal) || (major > 2 && !Plausible(saved.geometry)))
            return std::nullopt;
        return saved;
    }

    QByteArray Write() const
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        stream << MAGIC << quint16(3) << quint16(0) << frame << normal << screen << maximised << fullScreen
               << screenWidth << geometry;
        return bytes;
    }

    QRect frame;
    QRect normal;
    qint32 screen = 0;
    quint8 maximised = 0;
    quint8 fullScreen = 0;
    qint32 screenWidth = 0;
    QRect geometry;
};

} // namespace

// The geometry, and frame, the widget last kept for a moment in the normal state, shown.
class RestorableGeometry::NormalGeometry : public QObject
{
public:
    explicit NormalGeometry(QWidget* widget) : m_widget(widget)
    {
        m_settle.setSingleShot(true);
        m_settle.setInterval(SETTLE_MS);
        connect(&m_settle, &QTimer::timeout, this, [this] {
            if (m_widget && m_widget->isVisible() && !(m_widget->windowState() & NOT_NORMAL)) {
                m_geometry = m_widget->geometry();
                m_frame = m_widget->frameGeometry();
            }
        });
        widget->installEventFilter(this);
    }

    QRect Geometry() const { return m_geometry; }
    QRect Frame() const { return m_frame; }
    void Set(const QRect& geometry, const QRect& frame)
    {
        m_geometry = geometry;
        m_frame = frame;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::WindowStateChange:
                // A change just before the window is maximised may be the window manager's.
                if (m_widget->windowState() & NOT_NORMAL)
                    m_settle.stop();
                else
                    m_settle.start();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_widget;
    QTimer m_settle;
    QRect m_geometry;
    QRect m_frame;
};

IRestorable::~IRestorable() = default;
Restorable::~Restorable() = default;

RestorableGeometry::RestorableGeometry(QPointer<QWidget> widget)
    : m_widget(std::move(widget)), m_normal(m_widget ? std::make_unique<NormalGeometry>(m_widget) : nullptr)
{
}

RestorableGeometry::~RestorableGeometry() = default;

void RestorableGeometry::LoadSettings()
{
    if (!m_widget)
        return;
    const QByteArray bytes = Util::VectorByteToQByteArray(ReadBytes(PhotoCore::Settings::GEOMETRY));
    if (bytes.isEmpty())
        return;
    const std::optional<SavedGeometry> saved = SavedGeometry::Read(bytes);
    // Bytes that are not a window's geometry leave the widget where it would be placed without.
    if (!saved)
        return;
    if (saved->maximised == 0 && saved->fullScreen == 0) {
        m_widget->restoreGeometry(bytes);
        return;
    }
    // The window manager returns the window to the geometry it had when it was mapped
    // maximised: that geometry goes inside the available area of its screen now, frame included
    // where it was saved. Qt's own restore would push it down by a guess at the title bar.
    const QMargins margins = saved->frame.contains(saved->normal)
                                 ? QMargins(saved->normal.left() - saved->frame.left(),
                                            saved->normal.top() - saved->frame.top(),
                                            saved->frame.right() - saved->normal.right(),
                                            saved->frame.bottom() - saved->normal.bottom())
                                 : QMargins();
    QRect frame = saved->normal.marginsAdded(margins);
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        if (!PlausibleFrame(margins, area))
            return;
        frame.setSize(frame.size().boundedTo(area.size()));
        frame = Inside(frame, area);
    }
    const QRect normal = frame.marginsRemoved(margins);
    Qt::WindowStates state = m_widget->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    state |= saved->maximised != 0 ? Qt::WindowMaximized : Qt::WindowFullScreen;
    m_widget->setGeometry(normal);
    m_widget->setWindowState(state);
    m_normal->Set(normal, frame);
}

void RestorableGeometry::SaveSettings()
{
    if (!m_widget)
        return;
    QByteArray bytes = m_widget->saveGeometry();
    std::optional<SavedGeometry> saved = SavedGeometry::Read(bytes);
    // Note: a maximised window's bytes keep the frame of its normal geometry, not of the
    // maximised one, which says nothing on the next run.
    if (saved && (saved->maximised != 0 || saved->fullScreen != 0) && m_normal->Geometry().isValid()) {
        saved->normal = m_normal->Geometry();
        saved->frame = m_normal->Frame();
        bytes = saved->Write();
    }
    WriteBytes(PhotoCore::Settings::GEOMETRY, Util::QByteArrayToVectorByte(bytes));
}

QRect RestorableGeometry::Inside(const QRect& frame, const QRect& area)
{
    // Right and bottom first, so that the top-left corner wins where the frame is too large.
    QRect inside = frame;
    inside.moveRight(qMin(inside.right(), area.right()));
    inside.moveBottom(qMin(inside.bottom(), area.bottom()));
    inside.moveLeft(qMax(inside.left(), area.left()));
    inside.moveTop(qMax(inside.top(), area.top()));
    return inside;
}

std::string RestorableGeometry::Key(const char* part) const
{
    const std::string group = m_widget ? m_widget->objectName().toStdString() : std::string();
    return PhotoUtil::Settings::Name(group, part, std::string());
}

bool RestorableGeometry::ReadBool(const char* part, bool defaultValue) const
{
    const auto store = Store();
    return store ? store->GetBool(Key(part), defaultValue) : defaultValue;
}

void RestorableGeometry::WriteBool(const char* part, bool value)
{
    if (const auto store = Store())
        store->SetBool(Key(part), value);
}

std::vector<unsigned char> RestorableGeometry::ReadBytes(const char* part) const
{
    const auto store = Store();
    if (!store)
        return {};
    // The stores keep text: bytes travel as Base64.
    const std::string text = store->GetString(Key(part), std::string());
    return Util::QByteArrayToVectorByte(QByteArray::fromBase64(QByteArray::fromStdString(text)));
}

void RestorableGeometry::WriteBytes(const char* part, const std::vector<unsigned char>& bytes)
{
    if (const auto store = Store())
        store->SetString(Key(part), Util::VectorByteToQByteArray(bytes).toBase64().toStdString());
}

std::shared_ptr<App::ISettingsManager> RestorableGeometry::Store() const
{
    const auto* application = qobject_cast<const App::Application*>(QCoreApplication::instance());
    return application != nullptr ? application->GetSettingsManager() : nullptr;
}

} // namespace Kaleon
