#pragma once

// The X server of a screen test as another client sees it, and a window manager ("openbox") to
// start on it when one is installed, alone or one for a whole test run.

#include "TestSupport.h"
#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string>

#include <signal.h>

namespace TestSupport {

// The X server as another client sees it, in device pixels: a pager, or the person at the
// window manager's buttons.
class XServer
{
public:
    XServer() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XServer() { xcb_disconnect(m_connection); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The outer edge of the window manager's frame around window: its ancestor just below the
    // root window, border included.
    QRect Frame(WId window) const
    {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, Outer(window)), nullptr));
        if (!geometry)
            return {};
        const int border = geometry->border_width;
        return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
    }

    // Whether a window manager has put its frame around window, as a person sees it.
    bool Framed(WId window) const { return Outer(window) != xcb_window_t(window); }

    // Where window's top-left corner is on the screen, in device pixels, as the X server has it.
    QPoint Origin(WId window) const
    {
        const Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, xcb_window_t(window), Root(), 0, 0), nullptr));
        return at ? QPoint(at->dst_x, at->dst_y) : QPoint();
    }

    // window's own area on the screen as the X server has it, in device pixels: its origin and size.
    QRect Client(WId window) const
    {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, xcb_window_t(window)), nullptr));
        return geometry ? QRect(Origin(window), QSize(geometry->width, geometry->height)) : QRect();
    }

    // The available area as Qt reads it, in device pixels: the window manager's work area on
    // the first desktop, or the whole root window.
    QRect WorkArea() const
    {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, Root()), nullptr));
        if (!geometry)
            return {};
        const QRect screen(0, 0, geometry->width, geometry->height);
        const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, Root(), Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 16)
            return screen;
        const auto* area = static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
        return screen & QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    }

    // Whether a window manager manages the screen.
    bool HasWindowManager() const
    {
        const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, Atom("WM_S0")), nullptr));
        return owner && owner->owner != XCB_WINDOW_NONE;
    }

    // Asks the window manager to maximise window or to make it normal again, as its title bar's
    // button does.
    void Maximise(WId window, bool maximise) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window);
        event.type = Atom("_NET_WM_STATE");
        event.data.data32[0] = maximise ? 1 : 0;
        event.data.data32[1] = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
        event.data.data32[2] = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        event.data.data32[3] = 2; // from a pager or the person
        xcb_send_event(m_connection, 0, Root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

private:
    struct Free
    {
        void operator()(void* p) const { std::free(p); }
    };
    template <class T>
    using Reply = std::unique_ptr<T, Free>;

    // window's ancestor just below the root window, or window itself.
    xcb_window_t Outer(WId window) const
    {
        xcb_window_t outer = xcb_window_t(window);
        for (;;) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, outer), nullptr));
            if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
                return outer;
            outer = tree->parent;
        }
    }

    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    xcb_atom_t Atom(const char* name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* m_connection;
};

// A window manager for the test's display.
class WindowManager
{
public:
    WindowManager()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (program.isEmpty()) {
            m_missing = "no window manager: openbox was not found";
            return;
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Its configuration is the system's, as the packages install it, not one of the person
        // running the tests (focus, placement, rules for every window), and its log is no file of theirs.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(m_home.Variables());
        environment.remove(QStringLiteral("XDG_CONFIG_DIRS"));
        environment.remove(QStringLiteral("XDG_DATA_DIRS"));
        m_process.setProcessEnvironment(environment);
        m_process.start(program, {QStringLiteral("--sm-disable")});
        // A window shown before the window manager has taken the screen may never be mapped.
        const XServer server;
        m_process.waitForStarted(5000);
        const bool taken = WaitUntil([&] { return !Running() || server.HasWindowManager(); }, TAKE_BOUND_S * 1000);
        if (!taken || !Running())
            m_missing = "no window manager: openbox did not take the screen within " + std::to_string(TAKE_BOUND_S) +
                        " s";
    }
    ~WindowManager()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A test may have left it stopped.
        ::kill(pid_t(m_process.processId()), SIGCONT);
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return m_process.state() == QProcess::Running; }
    qint64 Pid() const { return m_process.processId(); }
    // Why there is no window manager, or empty.
    const std::string& Missing() const { return m_missing; }

private:
    // Once for the run, and its tests are skipped past it: well inside the bound of their entry.
    static constexpr int TAKE_BOUND_S = 10;

    const TemporaryHome m_home;
    QProcess m_process;
    std::string m_missing;
};

// The window manager of a whole test run, started by the first test that asks for it and ended
// with the run: windows that Qt shows after a first window manager has gone and a second one has
// come are never mapped.
class RunWindowManager : public testing::Environment
{
public:
    static const WindowManager& Get()
    {
        if (!Manager())
            Manager() = std::make_unique<WindowManager>();
        return *Manager();
    }
    void TearDown() override { Manager().reset(); }

private:
    static std::unique_ptr<WindowManager>& Manager()
    {
        static std::unique_ptr<WindowManager> manager;
        return manager;
    }
};
[[maybe_unused]] inline testing::Environment* const RUN_WINDOW_MANAGER =
    testing::AddGlobalTestEnvironment(new RunWindowManager);

} // namespace TestSupport
