/*
 * Default consumer bodies: every gesture is ignored and every WantGesture answers None. A subclass
 * overrides only the kinds it wants, and the producer blocks the rest.
 */
#include "GestureConsumer.h"

namespace App {

Gesture::Consumer::~Consumer() = default;

void Gesture::Consumer::OnGesture(const PressAndTap&) {}
void Gesture::Consumer::OnGesture(const Tap&) {}
void Gesture::Consumer::OnGesture(const Rotate&) {}
void Gesture::Consumer::OnGesture(const Zoom&) {}
void Gesture::Consumer::OnGesture(const Pan&) {}

int Gesture::Consumer::WantGesture(const PressAndTap&) { return None; }
int Gesture::Consumer::WantGesture(const Tap&) { return None; }
int Gesture::Consumer::WantGesture(const Rotate&) { return None; }
int Gesture::Consumer::WantGesture(const Zoom&) { return None; }
int Gesture::Consumer::WantGesture(const Pan&) { return None; }

} // namespace App
