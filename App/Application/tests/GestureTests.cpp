/*
 * Tests the gesture pipeline against FakeApi, which each FakeApiTest installs as the native
 * gesture interface so gesture records, window parents and default processing come from its
 * fields. On a gesture notification the router routes at the notified point, keeps that consumer
 * and configures the system with what it wants. Later gesture messages are decoded from the served
 * records into Zoom, Pan, Rotate, Tap and PressAndTap values for that consumer, and messages it
 * cannot decode are left to the system. FixedRouter isolates decoding from widget lookup. Real
 * widgets are used for routing, the native event filter and the Scroller.
 */
#include "GestureEmitter.h"
#include "GestureNativeApi_p.h"
#include "GestureRouter.h"
#include "GestureScroller.h"
#include "NativeEventFilter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>

#include <array>
#include <map>
#include <vector>

namespace {

namespace N = App::GestureNative;
using App::Gesture;

// Fake window handles, compared by identity and never dereferenced.
void* const WINDOW = reinterpret_cast<void*>(0x1000);
void* const CHILD_WINDOW = reinterpret_cast<void*>(0x2000);
// ScreenToClient subtracts this origin, e.g. screen (130, 250) becomes client (30, 50).
const QPoint CLIENT_ORIGIN(100, 200);

// Records the configurations it is told and serves gesture information by handle.
struct FakeApi : N::Api
{
    // Fails for an unknown handle or when the caller's cbSize is not 56, so the router must set
    // the size before asking.
    bool GetGestureInfo(void* handle, N::Info* info) override
    {
        const auto found = infos.find(handle);
        if (found == infos.end() || info->cbSize != 56)
            return false;
        *info = found->second;
        return true;
    }
    bool CloseGestureInfoHandle(void* handle) override
    {
        closed.push_back(handle);
        return true;
    }
    bool SetGestureConfig(void* window, std::uint32_t reserved, std::uint32_t count, const N::Config* configs,
                          std::uint32_t size) override
    {
        // Checks that the router configures the notified top-level window.
        EXPECT_EQ(WINDOW, window);
        EXPECT_EQ(0u, reserved);
        EXPECT_EQ(sizeof(N::Config), size);
        // Keeps only the latest configuration, so each case reads what its own notification set.
        configured.assign(configs, configs + count);
        return true;
    }
    QPoint ScreenToClient(void*, const QPoint& screen) override { return screen - CLIENT_ORIGIN; }
    // CHILD_WINDOW's parent is WINDOW; every other window has none.
    void* GetParent(void* window) override { return window == CHILD_WINDOW ? WINDOW : nullptr; }
    std::intptr_t DefWindowProcW(void* window, std::uint32_t message, std::uintptr_t, std::intptr_t) override
    {
        // Records the call and returns 1234 so tests can see that default processing's result
        // reached the caller.
        defaultProcessed.push_back({window, message});
        return 1234;
    }

    std::map<void*, N::Info> infos;
    std::vector<void*> closed;
    std::vector<N::Config> configured;
    std::vector<std::pair<void*, std::uint32_t>> defaultProcessed;
};

class FakeApiTest : public ::testing::Test
{
protected:
    // Installs the fake for the test; TearDown sets an empty one back.
    void SetUp() override { N::SetApi(api); }
    void TearDown() override { N::SetApi({}); }

    std::shared_ptr<FakeApi> api = std::make_shared<FakeApi>();
};

// A router whose consumer is fixed, so decoding is seen apart from finding widgets.
struct FixedRouter : Gesture::Router
{
    explicit FixedRouter(Gesture::Consumer* consumer) : Router(nullptr), consumer(consumer) {}
    Gesture::Consumer* Route(const Gesture& gesture) override
    {
        // Keeps the gesture so tests can check the positions it was routed with.
        routedAt = gesture;
        return consumer;
    }
    Gesture::Consumer* consumer;
    Gesture routedAt;
};

// Answers every kind with one value.
struct Answering : Gesture::Consumer
{
    explicit Answering(int answer) : answer(answer) {}
    int WantGesture(const Gesture::PressAndTap&) override { return answer; }
    int WantGesture(const Gesture::Tap&) override { return answer; }
    int WantGesture(const Gesture::Rotate&) override { return answer; }
    int WantGesture(const Gesture::Zoom&) override { return answer; }
    int WantGesture(const Gesture::Pan&) override { return answer; }
    int answer;
};

// Wraps one native message and hands it to the router under the given event type.
bool Send(Gesture::Router& router, void* window, std::uint32_t message, std::intptr_t lParam, long* result,
          const char* eventType = N::WINDOWS_GENERIC_MSG)
{
    N::Message msg{window, message, 0, lParam, 0, 0, 0};
    return router.nativeEvent(eventType, &msg, result);
}

bool Notify(Gesture::Router& router, QPoint screen, long* result = nullptr)
{
    long ignored = -1;
    // Screen coordinates are narrowed to signed 16-bit values, as the notification record holds
    // them.
    N::Notify notify{sizeof(N::Notify), 0, WINDOW, {static_cast<std::int16_t>(screen.x()),
                                                     static_cast<std::int16_t>(screen.y())}, 0};
    return Send(router, WINDOW, N::WM_GESTURENOTIFY, reinterpret_cast<std::intptr_t>(&notify),
                result != nullptr ? result : &ignored);
}

using Table = std::vector<std::array<std::uint32_t, 3>>;

// Reduces the last configuration to rows of id, wanted bits and blocked bits for comparison.
Table Configured(const FakeApi& api)
{
    Table table;
    for (const N::Config& c : api.configured)
        table.push_back({c.dwID, c.dwWant, c.dwBlock});
    return table;
}

TEST_F(FakeApiTest, TheNotificationTellsTheSystemWhatTheConsumerWants)
{
    Gesture::Emitter allOff(nullptr);
    Gesture::Emitter everyKind(nullptr);
    for (auto set : {&Gesture::Emitter::setZoomEnabled, &Gesture::Emitter::setRotateEnabled,
                     &Gesture::Emitter::setTapEnabled, &Gesture::Emitter::setPressAndTapEnabled,
                     &Gesture::Emitter::setHorizontalPanEnabled, &Gesture::Emitter::setVerticalPanEnabled,
                     &Gesture::Emitter::setPanGutterEnabled, &Gesture::Emitter::setPanInertiaEnabled})
        (everyKind.*set)(true);
    Gesture::Emitter verticalPan(nullptr);
    verticalPan.setVerticalPanEnabled(true);
    Gesture::Emitter inertiaOnly(nullptr);
    inertiaOnly.setPanInertiaEnabled(true);
    Gesture::Emitter gutterOnly(nullptr);
    gutterOnly.setPanGutterEnabled(true);
    QListWidget area;
    Gesture::Scroller scroller(&area);
    Answering all(Gesture::All);
    Answering two(2);

    struct Case {
        const char* fault;
        Gesture::Consumer* consumer;
        Table table;
    };
    // Rows are {id, want, block}. With no consumer, one row with id 0 blocks everything. In the
    // pan row, id 4, want and block always make up 0x1F. Bit 1 comes with any pan, vertical pan
    // adds 2, gutter adds 8 and inertia adds 0x10. E.g. inertia alone wants 0x11 and blocks 0x1F -
    // 0x11 = 0xE. A consumer answer of 2 yields the same row as vertical pan alone.
    const Case cases[] = {
        {"no consumer blocks every gesture", nullptr, {{0, 0, 1}}},
        {"all switches off block everything", &allOff,
         {{3, 0, 1}, {4, 0, 0x1F}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}}},
        {"every switch on wants everything", &everyKind,
         {{3, 1, 0}, {4, 0x1F, 0}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}}},
        {"scroller wants pans only", &scroller,
         {{3, 0, 1}, {4, 0x1F, 0}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}}},
        {"All alone wants every pan", &all, {{3, 1, 0}, {4, 0x1F, 0}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}}},
        {"a pan bit is not All for the other kinds", &two,
         {{3, 0, 1}, {4, 0x3, 0x1C}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}}},
        {"vertical pan alone", &verticalPan, {{3, 0, 1}, {4, 0x3, 0x1C}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}}},
        {"consumer inertia maps to the system's 0x10", &inertiaOnly,
         {{3, 0, 1}, {4, 0x11, 0xE}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}}},
        {"consumer gutter maps to the system's 8", &gutterOnly,
         {{3, 0, 1}, {4, 0x9, 0x16}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        FixedRouter router(c.consumer);
        long result = -1;
        // The notification returns false so default processing continues, and the result stays -1.
        EXPECT_FALSE(Notify(router, QPoint(130, 250), &result)) << "left to default processing";
        EXPECT_EQ(-1, result);
        EXPECT_EQ(c.table, Configured(*api));
        EXPECT_EQ(QPoint(130, 250), router.routedAt.globalPos);
        // The routed client position is (130, 250) - (100, 200) = (30, 50).
        EXPECT_EQ(QPoint(30, 50), router.routedAt.pos);
    }
}

// Collects the gestures an emitter passes on.
struct Received
{
    // Connects to each of the emitter's signals and stores every gesture in arrival order.
    explicit Received(Gesture::Emitter& emitter)
    {
        QObject::connect(&emitter, &Gesture::Emitter::zoom, [this](const Gesture::Zoom& g) { zooms.push_back(g); });
        QObject::connect(&emitter, &Gesture::Emitter::pan, [this](const Gesture::Pan& g) { pans.push_back(g); });
        QObject::connect(&emitter, &Gesture::Emitter::rotate,
                         [this](const Gesture::Rotate& g) { rotations.push_back(g); });
        QObject::connect(&emitter, &Gesture::Emitter::tap, [this](const Gesture::Tap& g) { taps.push_back(g); });
        QObject::connect(&emitter, &Gesture::Emitter::pressAndTap,
                         [this](const Gesture::PressAndTap& g) { pressAndTaps.push_back(g); });
    }
    std::vector<Gesture::Zoom> zooms;
    std::vector<Gesture::Pan> pans;
    std::vector<Gesture::Rotate> rotations;
    std::vector<Gesture::Tap> taps;
    std::vector<Gesture::PressAndTap> pressAndTaps;
};

struct Decoding : FakeApiTest
{
    // Serves one gesture message and sends it; true when the router handled it.
    bool Deliver(std::uint32_t id, std::uint32_t flags, std::uint64_t arguments, QPoint screen = QPoint(150, 260))
    {
        // Each delivery gets a fresh handle, so the last closed handle identifies this message.
        void* handle = reinterpret_cast<void*>(++lastHandle);
        N::Info info{};
        info.dwFlags = flags;
        info.dwID = id;
        info.ptsLocation = {static_cast<std::int16_t>(screen.x()), static_cast<std::int16_t>(screen.y())};
        info.ullArguments = arguments;
        api->infos[handle] = info;
        long result = -1;
        const bool handled = Send(router, WINDOW, N::WM_GESTURE, reinterpret_cast<std::intptr_t>(handle), &result);
        // A handled message sets the result to 0; an unhandled one leaves it at -1.
        EXPECT_EQ(handled ? 0 : -1, result);
        EXPECT_EQ(handled, !api->closed.empty() && api->closed.back() == handle) << "handle closed iff handled";
        return handled;
    }

    // Packs four signed 16-bit words, lowest first, e.g. Words(-5, 9, 1, 1) has 0xFFFB as its
    // lowest word.
    static std::uint64_t Words(std::int16_t w0, std::int16_t w1, std::int16_t w2, std::int16_t w3)
    {
        const auto word = [](std::int16_t w, int shift) { return std::uint64_t(std::uint16_t(w)) << shift; };
        return word(w0, 0) | word(w1, 16) | word(w2, 32) | word(w3, 48);
    }

    // Members initialise in this order, so the emitter exists before received and router refer to
    // it.
    App::Gesture::Emitter emitter{nullptr};
    Received received{emitter};
    FixedRouter router{&emitter};
    std::uintptr_t lastHandle = 0x100;
};

TEST_F(Decoding, ZoomKeepsItsStartDistanceUntilTheNextBegin)
{
    ASSERT_FALSE(Notify(router, QPoint(150, 260)));
    EXPECT_TRUE(Deliver(N::GID_ZOOM, N::GF_BEGIN, 100));
    // The low 32 bits are 0x96, which is 150.
    EXPECT_TRUE(Deliver(N::GID_ZOOM, 0, 0xFFFFFFFF00000096)); // only the low 32 bits count
    EXPECT_TRUE(Deliver(N::GID_ZOOM, N::GF_END, 180));
    ASSERT_EQ(3u, received.zooms.size());
    // startDistance keeps the begin argument, 100, while distance follows each message.
    const std::pair<double, double> expected[] = {{100, 100}, {100, 150}, {100, 180}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].first, received.zooms[i].startDistance) << i;
        EXPECT_EQ(expected[i].second, received.zooms[i].distance) << i;
    }
    EXPECT_TRUE(received.zooms[0].begin);
    EXPECT_FALSE(received.zooms[1].begin || received.zooms[1].end);
    EXPECT_TRUE(received.zooms[2].end);
    EXPECT_EQ(QPoint(150, 260), received.zooms[1].globalPos);
    // (150, 260) - (100, 200) gives client (50, 60).
    EXPECT_EQ(QPoint(50, 60), received.zooms[1].pos);
}

TEST_F(Decoding, PanCarriesItsStartInertiaVectorAndDistance)
{
    ASSERT_FALSE(Notify(router, QPoint(0, 0)));
    EXPECT_TRUE(Deliver(N::GID_PAN, N::GF_BEGIN, 0, QPoint(110, 210)));
    EXPECT_TRUE(Deliver(N::GID_PAN, N::GF_INERTIA, Words(42, 0, -3, 7), QPoint(125, 205)));
    ASSERT_EQ(2u, received.pans.size());
    const Gesture::Pan& pan = received.pans[1];
    // startPos is the begin location (110, 210) in client terms; pos is (125, 205) - (100, 200) =
    // (25, 5).
    EXPECT_EQ(QPoint(10, 10), pan.startPos);
    EXPECT_EQ(QPoint(25, 5), pan.pos);
    EXPECT_EQ(QPoint(-3, 7), pan.inertiaVector) << "signed 16-bit words";
    EXPECT_TRUE(pan.inertia);
    EXPECT_FALSE(received.pans[0].inertia);
    // distance is the lowest word, 42, and the inertia vector is read from the two upper words.
    EXPECT_EQ(42u, pan.distance);
}

TEST_F(Decoding, RotateTapAndPressAndTap)
{
    ASSERT_FALSE(Notify(router, QPoint(0, 0)));
    EXPECT_TRUE(Deliver(N::GID_ROTATE, N::GF_BEGIN, 0));
    // The expected values fit argument 0 mapping to -2π and 65535 to 4π - 2π. startAngle keeps the
    // begin angle.
    EXPECT_TRUE(Deliver(N::GID_ROTATE, 0, 65535));
    EXPECT_TRUE(Deliver(N::GID_TWOFINGERTAP, 0, Words(77, 1, 1, 1)));
    EXPECT_TRUE(Deliver(N::GID_PRESSANDTAP, 0, Words(-5, 9, 1, 1), QPoint(140, 240)));

    ASSERT_EQ(2u, received.rotations.size());
    EXPECT_DOUBLE_EQ(-6.2831853, received.rotations[0].angle);
    EXPECT_DOUBLE_EQ(-6.2831853, received.rotations[1].startAngle);
    EXPECT_DOUBLE_EQ(4.0 * 3.14159265 - 6.2831853, received.rotations[1].angle);
    ASSERT_EQ(1u, received.taps.size());
    // The low 32 bits of Words(77, 1, 1, 1) are 1 << 16 | 77 = 0x1004D.
    EXPECT_EQ(0x1004Du, received.taps[0].distance);
    ASSERT_EQ(1u, received.pressAndTaps.size());
    // pos is (140, 240) in client terms, (40, 40); tapPos adds the signed offset (-5, 9) from the
    // two lowest words, giving (35, 49).
    EXPECT_EQ(QPoint(40, 40), received.pressAndTaps[0].pos);
    EXPECT_EQ(QPoint(35, 49), received.pressAndTaps[0].tapPos);
}

TEST_F(Decoding, MessagesThatAreNotDecodedAreLeftToTheSystem)
{
    // Without a prior notification the router has no consumer to decode for.
    EXPECT_FALSE(Deliver(N::GID_PAN, 0, 0)) << "no notification yet: no consumer";

    FixedRouter nobody(nullptr);
    ASSERT_FALSE(Notify(nobody, QPoint(0, 0)));
    long result = -1;
    // A served record under handle 7, so the refusal comes from the missing consumer and not from
    // a failed lookup.
    api->infos[reinterpret_cast<void*>(7)] = N::Info{};
    EXPECT_FALSE(Send(nobody, WINDOW, N::WM_GESTURE, 7, &result)) << "a blocked gesture has no consumer";

    ASSERT_FALSE(Notify(router, QPoint(0, 0)));
    // Ids 1 and 2 with begin and end flags are sequence markers that are not decoded.
    EXPECT_FALSE(Deliver(1, N::GF_BEGIN, 0)) << "sequence begin";
    EXPECT_FALSE(Deliver(2, N::GF_END, 0)) << "sequence end";
    // 0x999 is not in the fake's map, so fetching the record fails.
    EXPECT_FALSE(Send(router, WINDOW, N::WM_GESTURE, 0x999, &result)) << "information not available";
    EXPECT_FALSE(Send(router, WINDOW, 0x0200, 0, &result)) << "another message";
    // Nothing was handled, so no handle was closed.
    EXPECT_TRUE(api->closed.empty());
    EXPECT_TRUE(received.pans.empty());
}

TEST_F(FakeApiTest, AConsumerDeletedDuringItsGestureGetsNoMoreMessages)
{
    // The consumer is deleted after the notification chose it, while the router still refers to
    // it.
    auto* emitter = new Gesture::Emitter(nullptr);
    FixedRouter router(emitter);
    ASSERT_FALSE(Notify(router, QPoint(0, 0)));
    delete emitter;
    // A valid pan-begin record of size 56, so only the deleted consumer can stop delivery.
    api->infos[reinterpret_cast<void*>(7)] = N::Info{56, N::GF_BEGIN, N::GID_PAN, WINDOW, {0, 0}, 0, 0, 0, 0};
    long result = -1;
    EXPECT_FALSE(Send(router, WINDOW, N::WM_GESTURE, 7, &result));
    EXPECT_TRUE(api->closed.empty());
}

TEST_F(Decoding, AGestureForAChildWindowGoesToDefaultProcessing)
{
    ASSERT_FALSE(Notify(router, QPoint(0, 0)));
    long result = -1;
    // A gesture on a child window goes to default processing: the router returns true with its
    // result 1234 and decodes nothing.
    EXPECT_TRUE(Send(router, CHILD_WINDOW, N::WM_GESTURE, 0x123, &result));
    EXPECT_EQ(1234, result);
    ASSERT_EQ(1u, api->defaultProcessed.size());
    EXPECT_EQ(CHILD_WINDOW, api->defaultProcessed[0].first);
    EXPECT_EQ(N::WM_GESTURE, api->defaultProcessed[0].second);
    EXPECT_TRUE(received.pans.empty());
}

TEST_F(Decoding, OnlyWindowsMessagesAreRead)
{
    long result = -1;
    // The message is never looked at: a null pointer would crash if it were.
    EXPECT_FALSE(router.nativeEvent("xcb_generic_event_t", nullptr, &result));
    EXPECT_FALSE(router.nativeEvent(QByteArray(), nullptr, &result));
    EXPECT_EQ(-1, result);
    // Both Windows event type names are accepted.
    EXPECT_TRUE(Send(router, CHILD_WINDOW, N::WM_GESTURE, 0, &result, N::WINDOWS_DISPATCHER_MSG));
    EXPECT_TRUE(Send(router, CHILD_WINDOW, N::WM_GESTURE, 0, &result, N::WINDOWS_GENERIC_MSG));
}

TEST_F(FakeApiTest, TheRouterFindsTheConsumerAmongTheChildrenOfTheWidgetOrItsParents)
{
    QWidget window;
    window.setGeometry(300, 300, 200, 200);
    auto* withConsumer = new QWidget(&window);
    withConsumer->setGeometry(0, 0, 200, 100);
    auto* inner = new QWidget(withConsumer);
    inner->setGeometry(10, 10, 50, 50);
    auto* plain = new QWidget(&window);
    plain->setGeometry(0, 100, 200, 100);
    new QObject(withConsumer); // a child that is not a consumer is passed over
    auto* emitter = new Gesture::Emitter(withConsumer);
    window.show();
    // Waits until the window is mapped, so widgetAt can find its widgets.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return QApplication::widgetAt(window.mapToGlobal(QPoint(20, 20))); }));

    Gesture::Router router(nullptr);
    const auto routeAt = [&router, &window](QPoint local) {
        Gesture gesture;
        gesture.globalPos = window.mapToGlobal(local);
        return router.Route(gesture);
    };
    // (20, 20) lands on inner, a child of withConsumer; (150, 50) lies on withConsumer outside
    // inner; (50, 150) is on plain.
    EXPECT_EQ(emitter, routeAt(QPoint(20, 20))) << "from a child of the widget with the consumer";
    EXPECT_EQ(emitter, routeAt(QPoint(150, 50))) << "on the widget itself";
    EXPECT_EQ(nullptr, routeAt(QPoint(50, 150))) << "the sibling and the window hold none";
    EXPECT_EQ(nullptr, routeAt(QPoint(-500, -500))) << "outside every window";
}

TEST_F(FakeApiTest, TheFilterPassesEveryNativeEventToOneRouter)
{
    App::NativeEventFilter filter;
    // No router exists before the first Windows message.
    EXPECT_EQ(nullptr, filter.findChild<Gesture::Router*>());
    long result = -1;
    N::Message msg{CHILD_WINDOW, N::WM_GESTURE, 0, 0, 0, 0, 0};
    EXPECT_FALSE(filter.nativeEventFilter("xcb_generic_event_t", nullptr, &result));
    // The child window's result 1234 shows that the message reached a router and default
    // processing.
    EXPECT_TRUE(filter.nativeEventFilter(N::WINDOWS_GENERIC_MSG, &msg, &result));
    EXPECT_EQ(1234, result);
    // Exactly one router exists after handling.
    EXPECT_EQ(1, filter.findChildren<Gesture::Router*>().size());
}

TEST(Scroller, AnItemViewFollowsTheFingerPerPixelAndKeepsItsEnd)
{
    QListWidget view;
    for (int i = 0; i < 100; ++i)
        view.addItem(QString(200, QLatin1Char('a' + i % 26)));
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view.resize(150, 150);
    view.show();
    Gesture::Scroller scroller(&view);
    QScrollBar* horizontal = view.horizontalScrollBar();
    QScrollBar* vertical = view.verticalScrollBar();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return horizontal->maximum() > 100 && vertical->maximum() > 0; }));

    const auto pan = [&scroller](QPoint pos, bool begin, bool end) {
        Gesture::Pan gesture;
        gesture.pos = pos;
        gesture.begin = begin;
        gesture.end = end;
        scroller.OnGesture(gesture);
    };
    // A pan begin switches both scroll modes to per pixel.
    pan(QPoint(100, 100), true, false);
    EXPECT_EQ(QAbstractItemView::ScrollPerPixel, view.horizontalScrollMode());
    EXPECT_EQ(QAbstractItemView::ScrollPerPixel, view.verticalScrollMode());
    horizontal->setValue(50);

    // The finger moves 10 right, from 100 to 110, so the horizontal value drops from 50 to 40.
    pan(QPoint(110, 100), false, false);
    EXPECT_EQ(40, horizontal->value()) << "finger right: content right";
    const int top = vertical->value();
    // The finger moves from y 100 to 80, so the vertical value rises by 20.
    pan(QPoint(110, 80), false, false);
    EXPECT_EQ(top + 20, vertical->value()) << "finger up: content up";

    vertical->setValue(vertical->maximum());
    // The pan end restores per-item scrolling; the view must still be at its maximum after it lays
    // itself out again.
    pan(QPoint(110, 80), false, true);
    EXPECT_EQ(QAbstractItemView::ScrollPerItem, view.horizontalScrollMode());
    EXPECT_EQ(QAbstractItemView::ScrollPerItem, view.verticalScrollMode());
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return vertical->value() == vertical->maximum(); }))
        << "still at the end after the view laid itself out per item";
}

TEST(Scroller, WantsEveryPanAndNothingElse)
{
    QListWidget view;
    Gesture::Scroller scroller(&view);
    EXPECT_EQ(&view, scroller.parent());
    EXPECT_EQ(Gesture::None, scroller.WantGesture(Gesture::Zoom()));
    EXPECT_EQ(Gesture::None, scroller.WantGesture(Gesture::Tap()));
    // 2 + 4 + 8 + 16 = 30, which configures the pan row as 0x1F wanted.
    EXPECT_EQ(2 + 4 + 8 + 16, scroller.WantGesture(Gesture::Pan()));
}

} // namespace
