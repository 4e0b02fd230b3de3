/*
 * A Consumer that turns its eight enable switches into WantGesture answers. It forwards each
 * gesture it receives as the matching signal, so connections can take gestures without a subclass.
 */
#include "GestureEmitter.h"

namespace App {

namespace {

// A switch that is off answers None, which makes the producer block that gesture kind.
int AllOrNone(bool enabled) { return enabled ? Gesture::All : Gesture::None; }

} // namespace

Gesture::Emitter::Emitter(QObject* parent) : QObject(parent) {}

Gesture::Emitter::~Emitter() = default;

void Gesture::Emitter::setZoomEnabled(bool enabled) { m_zoom = enabled; }
void Gesture::Emitter::setRotateEnabled(bool enabled) { m_rotate = enabled; }
void Gesture::Emitter::setTapEnabled(bool enabled) { m_tap = enabled; }
void Gesture::Emitter::setPressAndTapEnabled(bool enabled) { m_pressAndTap = enabled; }
void Gesture::Emitter::setHorizontalPanEnabled(bool enabled) { m_horizontalPan = enabled; }
void Gesture::Emitter::setVerticalPanEnabled(bool enabled) { m_verticalPan = enabled; }
void Gesture::Emitter::setPanGutterEnabled(bool enabled) { m_panGutter = enabled; }
void Gesture::Emitter::setPanInertiaEnabled(bool enabled) { m_panInertia = enabled; }

void Gesture::Emitter::OnGesture(const PressAndTap& gesture) { emit pressAndTap(gesture); }
void Gesture::Emitter::OnGesture(const Tap& gesture) { emit tap(gesture); }
void Gesture::Emitter::OnGesture(const Rotate& gesture) { emit rotate(gesture); }
void Gesture::Emitter::OnGesture(const Zoom& gesture) { emit zoom(gesture); }
void Gesture::Emitter::OnGesture(const Pan& gesture) { emit pan(gesture); }

int Gesture::Emitter::WantGesture(const PressAndTap&) { return AllOrNone(m_pressAndTap); }
int Gesture::Emitter::WantGesture(const Tap&) { return AllOrNone(m_tap); }
int Gesture::Emitter::WantGesture(const Rotate&) { return AllOrNone(m_rotate); }
int Gesture::Emitter::WantGesture(const Zoom&) { return AllOrNone(m_zoom); }

// Example: horizontal pan and inertia on give 4 + 8 = 12. All pan switches off give 0, which the
// producer reads as None and uses to block pans entirely.
int Gesture::Emitter::WantGesture(const Pan&)
{
    return (m_panGutter ? PanWithGutter : 0) + (m_panInertia ? PanWithInertia : 0) +
           (m_horizontalPan ? PanSingleFingerHorizontally : 0) + (m_verticalPan ? PanSingleFingerVertically : 0);
}

} // namespace App
