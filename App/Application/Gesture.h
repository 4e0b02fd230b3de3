#pragma once

#include "ApplicationExport.h"

#include <QPoint>

#include <cstdint>

namespace App {

// A touch gesture as the router decodes it from the system's gesture messages, and the scope of
// the types that produce and consume gestures. Every record is a plain copyable value.
struct APPLICATION_EXPORT Gesture
{
    struct Zoom;
    struct Pan;
    struct Rotate;
    struct Tap;
    struct PressAndTap;

    class Consumer;
    class Producer;
    class Emitter;
    class Router;
    class Scroller;

    // Answers of Consumer::WantGesture. A pan answer may instead combine the pan bits below.
    static constexpr int None = 0;
    static constexpr int All = 1;
    static constexpr int PanSingleFingerVertically = 2;
    static constexpr int PanSingleFingerHorizontally = 4;
    static constexpr int PanWithInertia = 8;
    static constexpr int PanWithGutter = 16;

    QPoint pos;       // client coordinates of the window that received the message
    QPoint globalPos; // screen coordinates
    bool begin = false;
    bool end = false;
};

struct Gesture::Zoom : Gesture
{
    double startDistance = 0; // finger distance at the last begin of a zoom
    double distance = 0;
};

struct Gesture::Pan : Gesture
{
    QPoint startPos; // pos at the last begin of a pan
    QPoint inertiaVector;
    bool inertia = false;
    std::uint32_t distance = 0;
};

struct Gesture::Rotate : Gesture
{
    double startAngle = 0; // radians, at the last begin of a rotation
    double angle = 0;
};

struct Gesture::Tap : Gesture
{
    std::uint32_t distance = 0; // between the two fingers
};

struct Gesture::PressAndTap : Gesture
{
    QPoint tapPos;
};

} // namespace App
