#pragma once

#include "Gesture.h"

namespace App {

// Says which gestures it wants and receives them. The router finds a consumer as a child object
// of the widget under the gesture (or of one of its parents). By default it wants nothing.
class APPLICATION_EXPORT Gesture::Consumer
{
public:
    virtual ~Consumer();

    virtual void OnGesture(const PressAndTap& gesture);
    virtual void OnGesture(const Tap& gesture);
    virtual void OnGesture(const Rotate& gesture);
    virtual void OnGesture(const Zoom& gesture);
    virtual void OnGesture(const Pan& gesture);

    // Gesture::All or Gesture::None; for a pan also a sum of the Gesture::Pan* bits.
    virtual int WantGesture(const PressAndTap& gesture);
    virtual int WantGesture(const Tap& gesture);
    virtual int WantGesture(const Rotate& gesture);
    virtual int WantGesture(const Zoom& gesture);
    virtual int WantGesture(const Pan& gesture);

protected:
    Consumer() = default;
    Consumer(const Consumer&) = default;
    Consumer& operator=(const Consumer&) = default;
};

} // namespace App
