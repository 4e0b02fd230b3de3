#pragma once

#include "PropertyProviderBase.h"

#include <QBrush>

namespace Corvel {

// The four values both progress helpers carry. A theme addresses the ring's and the bar's helper
// by their own class names.
class CORVEL_ELEMENTS_EXPORT CorvelProgressPropertyHelperBase : public PropertyProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QBrush GrooveFill MEMBER m_grooveFill)
    Q_PROPERTY(int GrooveThickness MEMBER m_grooveThickness)
    Q_PROPERTY(double AnimationSpeed MEMBER m_animationSpeed)
    Q_PROPERTY(double AnimationProgressRelative MEMBER m_animationProgressRelative)

public:
    ~CorvelProgressPropertyHelperBase() override;

    // The groove (unfilled track); no brush without a theme.
    QBrush GrooveFill() const { return m_grooveFill; }
    // Pen width of the ring, height of the bar.
    int GrooveThickness() const { return m_grooveThickness; }
    // Factor applied to the elapsed animation milliseconds in busy mode.
    double AnimationSpeed() const { return m_animationSpeed; }
    // Length of the busy arc or segment, as a fraction of a turn or of the travel.
    double AnimationProgressRelative() const { return m_animationProgressRelative; }

protected:
    CorvelProgressPropertyHelperBase(QWidget* parent, int grooveThickness);

private:
    QBrush m_grooveFill;
    int m_grooveThickness;
    double m_animationSpeed = 0.95;
    double m_animationProgressRelative = 0.4;
};

} // namespace Corvel
