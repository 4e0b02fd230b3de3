/*
 * Turns the two native gesture messages into gesture records for one consumer. A notification
 * routes the touch point through the virtual Route, remembers the consumer in Data and sends the
 * system a configuration built from that consumer's WantGesture answers. Each later gesture
 * message is decoded from the system's information record into a Zoom, Pan, Rotate, Tap or
 * PressAndTap and passed to that consumer. Data also keeps the start distance, angle and position
 * of the gesture under way. All system calls go through GestureNative::CurrentApi.
 */
#include "GestureProducer.h"

#include "GestureConsumer.h"
#include "GestureNativeApi_p.h"

#include <QPointer>

#include <array>

namespace App {

namespace N = GestureNative;

struct Gesture::Producer::Data
{
    // One entry per gesture id, in the order the system is told them.
    std::array<N::Config, 5> config{{{N::GID_ZOOM, 0, 0},
                                     {N::GID_PAN, 0, 0},
                                     {N::GID_ROTATE, 0, 0},
                                     {N::GID_TWOFINGERTAP, 0, 0},
                                     {N::GID_PRESSANDTAP, 0, 0}}};
    double zoomStartDistance = 0;
    double rotateStartAngle = 0;
    QPoint panStart;
    Consumer* consumer = nullptr;
    // Set when the consumer is a QObject: such a consumer may be deleted while its gesture runs.
    QPointer<QObject> consumerObject;
    // Needed because a null QPointer cannot tell a consumer that is no QObject from one that was
    // deleted.
    bool consumerIsObject = false;

    void SetConsumer(Consumer* current)
    {
        consumer = current;
        consumerObject = dynamic_cast<QObject*>(current);
        consumerIsObject = consumerObject != nullptr;
    }

    // Example: a deleted QObject consumer gives null, so its gestures are dropped; a plain
    // consumer is always returned.
    Consumer* CurrentConsumer() const { return consumerIsObject && consumerObject.isNull() ? nullptr : consumer; }
};

namespace {

// Only the screen position and its client conversion are filled in; with the default Api, pos
// equals globalPos.
Gesture Located(void* window, const N::Points& location)
{
    Gesture gesture;
    gesture.globalPos = QPoint(location.x, location.y);
    gesture.pos = N::CurrentApi().ScreenToClient(window, gesture.globalPos);
    return gesture;
}

// Any answer but All blocks the kind, including an answer made of pan bits.
void WantAllOrNone(N::Config& entry, int answer)
{
    const bool want = answer == Gesture::All;
    entry.dwWant = want ? N::GC_ALLGESTURES : 0;
    entry.dwBlock = want ? 0 : N::GC_ALLGESTURES;
}

// Every flag lands in exactly one of dwWant and dwBlock. Example: answer 12 (horizontal and
// inertia) gives dwWant 0x15 and dwBlock 0x0A; an answer of All wants all five flags.
void WantPans(N::Config& entry, int answer)
{
    entry.dwWant = entry.dwBlock = 0;
    const auto route = [&entry](bool want, std::uint32_t flag) { (want ? entry.dwWant : entry.dwBlock) |= flag; };
    const auto has = [answer](int bit) { return (answer & (Gesture::All | bit)) != 0; };
    route(answer != Gesture::None, N::GC_PAN);
    route(has(Gesture::PanSingleFingerVertically), N::GC_PAN_WITH_SINGLE_FINGER_VERTICALLY);
    route(has(Gesture::PanSingleFingerHorizontally), N::GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY);
    route(has(Gesture::PanWithInertia), N::GC_PAN_WITH_INERTIA);
    route(has(Gesture::PanWithGutter), N::GC_PAN_WITH_GUTTER);
}

template <class Record>
Record Extend(const Gesture& common)
{
    Record record;
    static_cast<Gesture&>(record) = common;
    return record;
}

std::uint32_t Low32(std::uint64_t a) { return static_cast<std::uint32_t>(a); }

// Reads bits shift to shift+15 as a signed value, so 0xFFFF gives -1.
std::int16_t Word(std::uint64_t a, int shift) { return static_cast<std::int16_t>((a >> shift) & 0xFFFF); }

// The value a gesture started with: taken on its begin message, kept until the next one.
template <class T>
T Started(T& start, const Gesture& gesture, const T& value)
{
    if (gesture.begin)
        start = value;
    return start;
}

// Maps 0 to about -2π and 65535 to about +2π; 32768 gives roughly 0.
double Angle(std::uint64_t a) { return static_cast<double>(a) / 65535.0 * 4.0 * 3.14159265 - 6.2831853; }

} // namespace

Gesture::Producer::Producer() : m_data(std::make_unique<Data>()) {}

Gesture::Producer::~Producer() = default;

Gesture::Consumer* Gesture::Producer::Route(const Gesture&) { return nullptr; }

bool Gesture::Producer::OnGestureNotify(void* window, void*, void* lParam)
{
    const auto* notify = static_cast<const N::Notify*>(lParam);
    const Gesture gesture = Located(window, notify->ptsLocation);
    Consumer* consumer = Route(gesture);
    // Set even when null, so the gesture messages that follow are dropped until the next
    // notification.
    m_data->SetConsumer(consumer);
    if (consumer == nullptr) {
        const N::Config blockAll{0, 0, N::GC_ALLGESTURES};
        N::CurrentApi().SetGestureConfig(window, 0, 1, &blockAll, sizeof(N::Config));
        return false;
    }
    auto& config = m_data->config;
    // The indices follow the order of the entries in Data::config; the two must stay aligned.
    WantAllOrNone(config[0], consumer->WantGesture(Extend<Zoom>(gesture)));
    WantPans(config[1], consumer->WantGesture(Extend<Pan>(gesture)));
    WantAllOrNone(config[2], consumer->WantGesture(Extend<Rotate>(gesture)));
    WantAllOrNone(config[3], consumer->WantGesture(Extend<Tap>(gesture)));
    WantAllOrNone(config[4], consumer->WantGesture(Extend<PressAndTap>(gesture)));
    N::CurrentApi().SetGestureConfig(window, 0, static_cast<std::uint32_t>(config.size()), config.data(),
                                     sizeof(N::Config));
    return false;
}

bool Gesture::Producer::OnGesture(void* window, void*, void* lParam)
{
    // Without a consumer, the information handle is left open and false is returned, so the
    // message goes on to default processing.
    Consumer* consumer = m_data->CurrentConsumer();
    if (consumer == nullptr)
        return false;
    N::Info info{};
    info.cbSize = sizeof(N::Info);
    if (!N::CurrentApi().GetGestureInfo(lParam, &info))
        return false;

    Gesture gesture = Located(window, info.ptsLocation);
    gesture.begin = (info.dwFlags & N::GF_BEGIN) != 0;
    gesture.end = (info.dwFlags & N::GF_END) != 0;
    const std::uint64_t a = info.ullArguments;
    switch (info.dwID) {
    case N::GID_ZOOM: {
        auto zoom = Extend<Zoom>(gesture);
        zoom.distance = Low32(a);
        // Example: a begin message with distance 200 stores 200; a later message with distance 250
        // still reports startDistance 200.
        zoom.startDistance = Started(m_data->zoomStartDistance, gesture, zoom.distance);
        consumer->OnGesture(zoom);
        break;
    }
    case N::GID_PAN: {
        auto pan = Extend<Pan>(gesture);
        pan.startPos = Started(m_data->panStart, gesture, gesture.pos);
        // The inertia vector comes from the high 32 bits: x from bits 32–47 and y from bits 48–63.
        pan.inertiaVector = QPoint(Word(a, 32), Word(a, 48));
        pan.inertia = (info.dwFlags & N::GF_INERTIA) != 0;
        pan.distance = Low32(a);
        consumer->OnGesture(pan);
        break;
    }
    case N::GID_ROTATE: {
        auto rotate = Extend<Rotate>(gesture);
        rotate.angle = Angle(a);
        rotate.startAngle = Started(m_data->rotateStartAngle, gesture, rotate.angle);
        consumer->OnGesture(rotate);
        break;
    }
    case N::GID_TWOFINGERTAP: {
        auto tap = Extend<Tap>(gesture);
        tap.distance = Low32(a);
        consumer->OnGesture(tap);
        break;
    }
    case N::GID_PRESSANDTAP: {
        auto pressAndTap = Extend<PressAndTap>(gesture);
        // The low two words are the offset of the tap from the press point.
        pressAndTap.tapPos = gesture.pos + QPoint(Word(a, 0), Word(a, 16));
        consumer->OnGesture(pressAndTap);
        break;
    }
    default:
        // The begin and end of a whole sequence: left to the system, handle and all.
        return false;
    }
    // Reached only for the five decoded ids, so the handle is closed only when true is returned.
    N::CurrentApi().CloseGestureInfoHandle(lParam);
    return true;
}

} // namespace App
