#pragma once

#include "ProgressPropertyValues.h"
#include "PropertyProviderBase.h"

namespace Corvel {

// The look of the ring progress indicator (groove thickness 2 without a theme).
class CORVEL_ELEMENTS_EXPORT CorvelProgressCircularPropertyHelper : public PropertyProviderBase, public ProgressPropertyValues
{
    Q_OBJECT
    Q_PROPERTY(QBrush GrooveFill MEMBER m_grooveFill)
    Q_PROPERTY(int GrooveThickness MEMBER m_grooveThickness)
    Q_PROPERTY(double AnimationSpeed MEMBER m_animationSpeed)
    Q_PROPERTY(double AnimationProgressRelative MEMBER m_animationProgressRelative)

public:
    explicit CorvelProgressCircularPropertyHelper(QWidget* parent);
    ~CorvelProgressCircularPropertyHelper() override;
};

} // namespace Corvel
