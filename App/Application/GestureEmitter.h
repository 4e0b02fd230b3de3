#pragma once

#include "GestureConsumer.h"

#include <QObject>

namespace App {

// A consumer that re-emits each gesture as a signal. One switch per kind chooses what it wants;
// all are off at construction.
class APPLICATION_EXPORT Gesture::Emitter : public QObject, public Gesture::Consumer
{
    Q_OBJECT

public:
    explicit Emitter(QObject* parent);
    ~Emitter() override;

    void setZoomEnabled(bool enabled);
    void setRotateEnabled(bool enabled);
    void setTapEnabled(bool enabled);
    void setPressAndTapEnabled(bool enabled);
    void setHorizontalPanEnabled(bool enabled);
    void setVerticalPanEnabled(bool enabled);
    void setPanGutterEnabled(bool enabled);
    void setPanInertiaEnabled(bool enabled);

    void OnGesture(const PressAndTap& gesture) override;
    void OnGesture(const Tap& gesture) override;
    void OnGesture(const Rotate& gesture) override;
    void OnGesture(const Zoom& gesture) override;
    void OnGesture(const Pan& gesture) override;

    int WantGesture(const PressAndTap& gesture) override;
    int WantGesture(const Tap& gesture) override;
    int WantGesture(const Rotate& gesture) override;
    int WantGesture(const Zoom& gesture) override;
    // The sum of the enabled pan bits; never Gesture::All.
    int WantGesture(const Pan& gesture) override;

signals:
    void pan(const App::Gesture::Pan& gesture);
    void zoom(const App::Gesture::Zoom& gesture);
    void rotate(const App::Gesture::Rotate& gesture);
    void tap(const App::Gesture::Tap& gesture);
    void pressAndTap(const App::Gesture::PressAndTap& gesture);

private:
    bool m_zoom = false;
    bool m_rotate = false;
    bool m_tap = false;
    bool m_pressAndTap = false;
    bool m_horizontalPan = false;
    bool m_verticalPan = false;
    bool m_panGutter = false;
    bool m_panInertia = false;
};

} // namespace App
