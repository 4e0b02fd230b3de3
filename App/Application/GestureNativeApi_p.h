#pragma once

// The system's gesture calls and records, behind a seam: the router's decoding is plain logic
// over these, and tests put a recording fake in place of the system.

#include "ApplicationExport.h"

#include <QPoint>

#include <cstdint>
#include <memory>

namespace App {
namespace GestureNative {

constexpr std::uint32_t WM_GESTURE = 0x0119;
constexpr std::uint32_t WM_GESTURENOTIFY = 0x011A;

// Flags of a gesture message.
constexpr std::uint32_t GF_BEGIN = 1;
constexpr std::uint32_t GF_INERTIA = 2;
constexpr std::uint32_t GF_END = 4;

// Gesture ids; the ones below 3 begin and end a gesture sequence.
constexpr std::uint32_t GID_ZOOM = 3;
constexpr std::uint32_t GID_PAN = 4;
constexpr std::uint32_t GID_ROTATE = 5;
constexpr std::uint32_t GID_TWOFINGERTAP = 6;
constexpr std::uint32_t GID_PRESSANDTAP = 7;

// Pan configuration flags (inertia and gutter swapped against the consumer's pan bits).
constexpr std::uint32_t GC_ALLGESTURES = 1;
constexpr std::uint32_t GC_PAN = 1;
constexpr std::uint32_t GC_PAN_WITH_SINGLE_FINGER_VERTICALLY = 2;
constexpr std::uint32_t GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY = 4;
constexpr std::uint32_t GC_PAN_WITH_GUTTER = 8;
constexpr std::uint32_t GC_PAN_WITH_INERTIA = 0x10;

// The event types under which Qt hands a Windows MSG to native event handling.
constexpr const char* WINDOWS_GENERIC_MSG = "windows_generic_MSG";
constexpr const char* WINDOWS_DISPATCHER_MSG = "windows_dispatcher_MSG";

// Screen point of 16-bit coordinates (POINTS).
struct Points
{
    std::int16_t x;
    std::int16_t y;
};

// MSG, as far as the router reads it.
struct Message
{
    void* hwnd;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::uint32_t time;
    std::int32_t ptX;
    std::int32_t ptY;
};

// GESTUREINFO.
struct Info
{
    std::uint32_t cbSize;
    std::uint32_t dwFlags;
    std::uint32_t dwID;
    void* hwndTarget;
    Points ptsLocation;
    std::uint32_t dwInstanceID;
    std::uint32_t dwSequenceID;
    std::uint64_t ullArguments;
    std::uint32_t cbExtraArgs;
};

// GESTURENOTIFYSTRUCT.
struct Notify
{
    std::uint32_t cbSize;
    std::uint32_t dwFlags;
    void* hwndTarget;
    Points ptsLocation;
    std::uint32_t dwInstanceID;
};

// GESTURECONFIG.
struct Config
{
    std::uint32_t dwID;
    std::uint32_t dwWant;
    std::uint32_t dwBlock;
};

static_assert(sizeof(Info) == 56 || sizeof(void*) != 8, "GESTUREINFO layout");
static_assert(sizeof(Config) == 12, "GESTURECONFIG layout");

// The system calls. The default bodies are those of a system without gestures: every call
// fails, which leaves the router inert.
class APPLICATION_EXPORT Api
{
public:
    virtual ~Api();

    virtual bool GetGestureInfo(void* handle, Info* info);
    virtual bool CloseGestureInfoHandle(void* handle);
    virtual bool SetGestureConfig(void* window, std::uint32_t reserved, std::uint32_t count, const Config* configs,
                                  std::uint32_t size);
    virtual QPoint ScreenToClient(void* window, const QPoint& screen);
    virtual void* GetParent(void* window);
    virtual std::intptr_t DefWindowProcW(void* window, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam);
};

// The calls in use. GUI thread only.
Api& CurrentApi();

// Installs api (an empty one restores the default); returns the one it replaces.
APPLICATION_EXPORT std::shared_ptr<Api> SetApi(std::shared_ptr<Api> api);

} // namespace GestureNative
} // namespace App
