/*
 * Watches and drives another program's X windows from outside over one XCB connection, and starts
 * and reaps that program. Start forks the child and holds it at a pipe until a perf task-clock
 * counter is attached. The caller then finds the window with WaitForWindow, times its painting
 * with WaitForColour, WaitForAnswer or TimeRepaint, and ends it with RequestClose and Wait. The
 * painting checks go through ColumnOf, which reads a one-pixel column and classifies it, and
 * WaitForColumn, which polls that every 2 ms until a wanted state, a deadline or the child's end.
 * Every XCB reply is owned by a Reply pointer that frees it.
 */
#include "WindowProbe.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <linux/perf_event.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

namespace WindowProbe {

namespace {

// Deleter for XCB replies, which libxcb allocates with malloc and so must be released with free,
// not delete.
struct Free
{
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

// One connection for the whole run of the probe.
xcb_connection_t* Connection()
{
    // Opened on first use from the DISPLAY variable and kept for the whole process. A failed
    // connect throws, and because the static's initialiser did not finish, the next call tries
    // again.
    static xcb_connection_t* connection = [] {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            throw std::runtime_error("no X display");
        return c;
    }();
    return connection;
}

// The root of the setup's first screen. WaitForWindow searches only this root's direct children.
xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }

// only_if_exists is 0, so the atom is created when the server lacks it; XCB_ATOM_NONE when no
// reply comes.
xcb_atom_t Atom(const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString Title(xcb_window_t window)
{
    // Interned once per process, on the first title read.
    static const xcb_atom_t netName = Atom("_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom("UTF8_STRING");
    // Asks for at most 1024 32-bit units of _NET_WM_NAME of type UTF8_STRING. A window with a
    // title of another type yields an empty value and so an empty title.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, netName, utf8, 0, 1024), nullptr));
    if (!reply)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// Viewable means mapped with every ancestor mapped. An unmapped or destroyed window gives no reply
// or another state, and so false.
bool Viewable(xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        Connection(), xcb_get_window_attributes(Connection(), window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Still running, or ended but not yet waited for by Wait.
bool Running(pid_t pid)
{
    // WNOHANG returns at once with si_pid left 0 while the child runs. WNOWAIT leaves an ended
    // child unreaped, so Wait can still collect its status and resource usage. A failing call also
    // counts as not running.
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Shows: a run of the colour was found. Lacks: the column holds no such run or could not be read.
// Gone: the window's geometry could not be got.
enum class Column { Shows, Lacks, Gone };

// Whether the column through the window's middle shows a run of pixels of colour (each channel
// within a few steps).
Column ColumnOf(xcb_window_t window, QRgb colour)
{
    // A match is 8 adjacent pixels, each channel within 3 of the colour. For colour (100,50,200),
    // pixel (102,48,200) matches, but (104,50,200) does not.
    constexpr int kRun = 8;
    constexpr int kTolerance = 3;
    const auto near = [colour](std::uint32_t pixel) {
        return std::abs(qRed(pixel) - qRed(colour)) <= kTolerance
            && std::abs(qGreen(pixel) - qGreen(colour)) <= kTolerance
            && std::abs(qBlue(pixel) - qBlue(colour)) <= kTolerance;
    };
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr));
    if (!geometry)
        return Column::Gone;
    // One pixel wide at half the width, the full height, all planes. The loop below reads 4 bytes
    // per pixel, laid out so that qRed, qGreen and qBlue pick the right bytes of the little-endian
    // word.
    const Reply<xcb_get_image_reply_t> column(xcb_get_image_reply(
        Connection(),
        xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, geometry->width / 2, 0, 1, geometry->height,
                      ~0u),
        nullptr));
    // Short data counts as Lacks rather than Gone, so a wait goes on polling.
    if (!column || xcb_get_image_data_length(column.get()) < geometry->height * 4)
        return Column::Lacks;
    const std::uint8_t* data = xcb_get_image_data(column.get());
    int run = 0;
    // Stops as soon as the run reaches 8, so run == kRun afterwards means found. A mismatch resets
    // the count.
    for (int y = 0; y < geometry->height && run < kRun; ++y) {
        std::uint32_t pixel;
        // memcpy avoids an unaligned 32-bit read from the reply's bytes.
        std::memcpy(&pixel, data + std::size_t(y) * 4, sizeof pixel);
        run = near(pixel) ? run + 1 : 0;
    }
    return run == kRun ? Column::Shows : Column::Lacks;
}

// The deadline is absolute, so several waits can share one budget. Gone ends the wait at once with
// false, unless Gone is what is wanted.
bool WaitForColumn(xcb_window_t window, QRgb colour, Column wanted, pid_t pid,
                   std::chrono::steady_clock::time_point until)
{
    while (std::chrono::steady_clock::now() < until && Running(pid)) {
        const Column column = ColumnOf(window, colour);
        if (column == wanted)
            return true;
        if (column == Column::Gone)
            return false;
        // The 2 ms poll sets the resolution of every time measured through it.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Lays a window of the probe's own over window (over a strip of width strip down the middle of
// within, or of window when within is 0, when strip is not 0), of pixel value background, as
// another window passing over it would; 0 when the window's place cannot be read.
xcb_window_t Cover(xcb_window_t window, std::uint32_t background, int strip, xcb_window_t within = 0)
{
    xcb_connection_t* const c = Connection();
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    // Geometry's x and y are relative to the parent, but the cover is a child of the root, so the
    // origin is translated to root coordinates.
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, Root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return 0;
    // Without a strip the cover spans the window. With one it is centred on the window: a window
    // 1280 wide at root x 100 with strip 40 gives left = 100 + 620 = 720.
    const int width = strip > 0 ? strip : geometry->width;
    int left = origin->dst_x + (geometry->width - width) / 2;
    // With within, the strip is centred in within's own width, not offset by the window's origin:
    // a root 1600 wide with strip 40 gives left 780. Top and height still come from the window.
    if (within != 0 && strip > 0) {
        const Reply<xcb_get_geometry_reply_t> outer(xcb_get_geometry_reply(c, xcb_get_geometry(c, within), nullptr));
        if (!outer)
            return 0;
        left = (outer->width - width) / 2;
    }
    // Override-redirect: put on the screen at once, where it is asked, with no window manager's say.
    const std::uint32_t values[] = {background, 1};
    const xcb_window_t cover = xcb_generate_id(c);
    // The values must follow the order of the mask bits: the back pixel first, then
    // override-redirect.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, Root(), std::int16_t(left), origin->dst_y, std::uint16_t(width), geometry->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, cover);
    // Flushed so the server maps the cover before the caller starts polling.
    xcb_flush(c);
    return cover;
}

// Destroying the cover exposes what lay beneath it, which the program must then repaint. The flush
// sends the request at once.
void Uncover(xcb_window_t cover)
{
    xcb_destroy_window(Connection(), cover);
    xcb_flush(Connection());
}

} // namespace

Started Start(const std::vector<std::string>& command, const std::vector<std::string>& overrides)
{
    // Built before the fork: the child only calls execve.
    std::vector<char*> argv;
    // The pointers refer to command's own strings. The const_cast only meets execve's signature.
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // An environment entry is dropped when an override begins with its name and '='.
    // "HOME=/home/u" gives length 5 ("HOME="), which matches "HOME=/tmp/x". An entry without '='
    // is compared whole.
    const auto overridden = [&overrides](const char* entry) {
        const char* equals = std::strchr(entry, '=');
        const std::size_t length = equals ? std::size_t(equals - entry) + 1 : std::strlen(entry);
        return std::any_of(overrides.begin(), overrides.end(),
                           [&](const std::string& o) { return o.compare(0, length, entry, length) == 0; });
    };
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry) {
        if (!overridden(*entry))
            envp.push_back(*entry);
    }
    // Overrides go after the kept entries, so one that matches no variable is simply added.
    for (const std::string& entry : overrides)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    // The child waits on the pipe until its counter is attached, so that the counter sees every
    // thread the program starts.
    int gate[2];
    // O_CLOEXEC closes both ends in the program at execve, so it inherits neither.
    if (pipe2(gate, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    Started started;
    // Taken just before the fork, so every measured time includes fork and exec.
    started.at = std::chrono::steady_clock::now();
    started.pid = fork();
    if (started.pid == 0) {
        // With its own write end closed, the child's read ends once the parent closes its end:
        // read returns 0 at end of file.
        close(gate[1]);
        char go = 0;
        // Retried only on EINTR. End of file, or any other result, goes on to execve.
        while (read(gate[0], &go, 1) < 0 && errno == EINTR) {
        }
        execve(argv[0], argv.data(), envp.data());
        // _exit runs none of the parent's exit handlers or stream flushes in the child. Wait
        // reports the 127 of a failed exec as the exit code.
        _exit(127);
    }
    close(gate[0]);
    // A task clock for the child, created disabled and enabled by the kernel at the child's exec,
    // so time before the exec is not counted. inherit extends it to threads and processes started
    // after the counter is attached, which is why the child waits at the gate.
    perf_event_attr clock{};
    clock.size = sizeof clock;
    clock.type = PERF_TYPE_SOFTWARE;
    clock.config = PERF_COUNT_SW_TASK_CLOCK;
    clock.disabled = 1;
    clock.enable_on_exec = 1;
    clock.inherit = 1;
    if (started.pid > 0)
        started.cpuClock = int(syscall(SYS_perf_event_open, &clock, started.pid, -1, -1, PERF_FLAG_FD_CLOEXEC));
    // Releases the child, whether or not the counter opened.
    close(gate[1]);
    return started;
}

double CpuSeconds(const Started& started)
{
    std::uint64_t nanoseconds = 0;
    // With no read_format flags, a read gives one 64-bit count in nanoseconds. A missing counter
    // or a short read gives -1.
    if (started.cpuClock < 0 || read(started.cpuClock, &nanoseconds, sizeof nanoseconds) != sizeof nanoseconds)
        return -1;
    return double(nanoseconds) / 1e9;
}

unsigned WaitForWindow(const QString& titlePart, pid_t pid, std::chrono::milliseconds timeout, int minWidth)
{
    // minWidth 0 lets any window pass this check.
    const auto wide = [minWidth](xcb_window_t window) {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr));
        return geometry && geometry->width >= minWidth;
    };
    const auto until = std::chrono::steady_clock::now() + timeout;
    // Only the root's direct children are searched, so a window a window manager has reparented is
    // not found.
    while (std::chrono::steady_clock::now() < until && Running(pid)) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), Root()), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                // && checks viewability first, then title, then width. The first match in the
                // tree's order is returned.
                if (Viewable(children[i]) && Title(children[i]).contains(titlePart) && wide(children[i]))
                    return children[i];
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

bool WaitForColour(unsigned window, QRgb colour, pid_t pid, std::chrono::milliseconds timeout)
{
    // One wait for the column to show the colour, bounded by timeout from now.
    return WaitForColumn(window, colour, Column::Shows, pid, std::chrono::steady_clock::now() + timeout);
}

bool WaitForAnswer(unsigned window, QRgb colour, pid_t pid, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(Connection())).data;
    // The cover is black on a light colour (grey 128 or more) and white on a dark one, so its
    // pixels cannot pass for the photo's. Colour (200,200,200) has grey 200 and so gets a black
    // cover.
    const xcb_window_t cover = Cover(window, qGray(colour) >= 128 ? screen->black_pixel : screen->white_pixel, 0);
    if (cover == 0)
        return false;
    // Seeing Lacks proves the cover's pixels reached the window before it is removed. Otherwise a
    // removal ahead of the cover's drawing would count as an answer.
    const bool covered = WaitForColumn(window, colour, Column::Lacks, pid, until);
    Uncover(cover);
    // Both waits share one deadline, so timeout bounds the whole exchange.
    return covered && WaitForColumn(window, colour, Column::Shows, pid, until);
}

double TimeRepaint(unsigned window, pid_t pid, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    // Magenta, with the alpha byte removed below to form the pixel value sent to the server.
    constexpr QRgb kCover = qRgb(255, 0, 255);
    // The screen is read, not the window, which does not hold what covers it; the strip goes down
    // the screen's middle, through the window.
    const xcb_window_t root = Root();
    // Passing the root as within centres the 40-pixel strip on the screen's middle column, which
    // ColumnOf reads on the root.
    const xcb_window_t cover = Cover(window, kCover & 0xFFFFFFu, 40, root);
    if (cover == 0)
        return -1;
    const bool covered = WaitForColumn(root, kCover, Column::Shows, pid, until);
    Uncover(cover);
    // Timed just after the destroy request, so the figure includes the server's handling of it.
    const auto uncovered = std::chrono::steady_clock::now();
    // Lacks on the root means the magenta run has left the column, whatever was painted in its
    // place.
    if (!covered || !WaitForColumn(root, kCover, Column::Lacks, pid, until))
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - uncovered).count();
}

QImage Grab(unsigned window)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr));
    if (!geometry)
        return {};
    // Format_RGB32 takes the 4 bytes per pixel of each row as they come.
    QImage image(geometry->width, geometry->height, QImage::Format_RGB32);
    // Row by row: a whole window is larger than one request may carry.
    for (int y = 0; y < geometry->height; ++y) {
        // One request per row, width by 1, all planes.
        const Reply<xcb_get_image_reply_t> row(xcb_get_image_reply(
            Connection(),
            xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, y, geometry->width, 1, ~0u), nullptr));
        // Any short or failed row makes the whole grab a null image.
        if (!row || xcb_get_image_data_length(row.get()) < geometry->width * 4)
            return {};
        std::memcpy(image.scanLine(y), xcb_get_image_data(row.get()), std::size_t(geometry->width) * 4);
    }
    return image;
}

void RequestClose(unsigned window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes data32 the payload: the protocol atom first, then the timestamp.
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the window with an empty event mask, which delivers it to the window's creating
    // client. Propagate is 0.
    xcb_send_event(Connection(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(Connection());
}

Ended Wait(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    Ended ended;
    int status = 0;
    rusage usage{};
    // While the child runs, wait4 with WNOHANG returns 0. Once the deadline has passed, SIGKILL is
    // sent on every 5 ms round until the child is reaped.
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > until)
            kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives ru_maxrss in kilobytes, for the reaped child and the descendants it waited for.
    ended.peakKiB = usage.ru_maxrss;
    return ended;
}

Ended Wait(Started& started, std::chrono::milliseconds timeout)
{
    const Ended ended = Wait(started.pid, timeout);
    // exchange leaves -1 behind, so a later Wait or CpuSeconds finds no counter.
    if (started.cpuClock >= 0)
        close(std::exchange(started.cpuClock, -1));
    return ended;
}

} // namespace WindowProbe
