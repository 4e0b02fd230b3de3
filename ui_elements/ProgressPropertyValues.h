#pragma once

#include <QBrush>

namespace Corvel {

// The values both progress helpers carry; each helper declares them as its own properties.
class ProgressPropertyValues
{
public:
    QBrush GrooveFill() const { return m_grooveFill; }
    int GrooveThickness() const { return m_grooveThickness; }
    // Factor applied to the elapsed animation milliseconds in busy mode.
    double AnimationSpeed() const { return m_animationSpeed; }
    // Length of the busy arc or segment, as a fraction of a turn or of the travel.
    double AnimationProgressRelative() const { return m_animationProgressRelative; }

protected:
    explicit ProgressPropertyValues(int grooveThickness)
        : m_grooveThickness(grooveThickness)
    {
    }

    QBrush m_grooveFill;
    int m_grooveThickness;
    double m_animationSpeed = 0.95;
    double m_animationProgressRelative = 0.4;
};

} // namespace Corvel
