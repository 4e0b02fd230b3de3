/*
 * Runs the busy animation clock shared by the progress indicators: a precise 20 ms timer, started
 * on first request, adds 20 to the frame counter and schedules a repaint on each tick.
 */
#include "CorvelProgressAbstract.h"

namespace Corvel {

namespace {
constexpr int kTickMs = 20;
}

CorvelProgressAbstract::CorvelProgressAbstract(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    setOrientation(Qt::Horizontal);
}

CorvelProgressAbstract::~CorvelProgressAbstract() = default;

void CorvelProgressAbstract::startAnimationIfNeeded()
{
    // The flag keeps repeated busy paints from starting extra timers.
    if (m_timerStarted)
        return;
    m_timerStarted = true;
    startTimer(kTickMs, Qt::PreciseTimer);
}

unsigned CorvelProgressAbstract::getAnimationFrame() const
{
    return m_animationFrame;
}

void CorvelProgressAbstract::timerEvent(QTimerEvent*)
{
    m_animationFrame += kTickMs;
    update();
}

} // namespace Corvel
