#pragma once

#include "CorvelElementsExport.h"

#include <QProgressBar>

namespace Corvel {

// Base of the hand-painted progress indicators. With a range (minimum != maximum) they show the
// value; with an empty range they run an endless busy animation, whose clock lives here.
// Note: once the animation has started, the widget repaints every 20 ms for the rest of its
// life, also after it got a range back.
class CORVEL_ELEMENTS_EXPORT CorvelProgressAbstract : public QProgressBar
{
    Q_OBJECT

public:
    explicit CorvelProgressAbstract(QWidget* parent);
    ~CorvelProgressAbstract() override;

protected:
    // Starts the 20 ms animation clock, once.
    void startAnimationIfNeeded();
    // Milliseconds of animation time so far.
    unsigned getAnimationFrame() const;

    void timerEvent(QTimerEvent* event) override;

private:
    quint32 m_animationFrame = 0;
    bool m_timerStarted = false;
};

} // namespace Corvel
