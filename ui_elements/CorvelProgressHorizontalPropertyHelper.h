#pragma once

#include "ProgressPropertyValues.h"
#include "PropertyProviderBase.h"

namespace Corvel {

// The look of the bar progress indicator (groove thickness 6 without a theme).
class CORVEL_ELEMENTS_EXPORT CorvelProgressHorizontalPropertyHelper : public PropertyProviderBase, public ProgressPropertyValues
{
    Q_OBJECT
    Q_PROPERTY(QBrush GrooveFill MEMBER m_grooveFill)
    Q_PROPERTY(int GrooveThickness MEMBER m_grooveThickness)
    Q_PROPERTY(double AnimationSpeed MEMBER m_animationSpeed)
    Q_PROPERTY(double AnimationProgressRelative MEMBER m_animationProgressRelative)

public:
    explicit CorvelProgressHorizontalPropertyHelper(QWidget* parent);
    ~CorvelProgressHorizontalPropertyHelper() override;
};

} // namespace Corvel
