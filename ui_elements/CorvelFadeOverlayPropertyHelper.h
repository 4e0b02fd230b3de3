#pragma once

#include "PropertyProviderBase.h"

#include <QBrush>

namespace Corvel {

// The fade overlay's look: the opaque colour at the edge and the strip's thickness.
class CORVEL_ELEMENTS_EXPORT CorvelFadeOverlayPropertyHelper : public PropertyProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QBrush Color MEMBER m_color)
    Q_PROPERTY(int Thickness MEMBER m_thickness)

public:
    explicit CorvelFadeOverlayPropertyHelper(QWidget* parent);
    ~CorvelFadeOverlayPropertyHelper() override;

    QBrush Color() const { return m_color; }
    int Thickness() const { return m_thickness; }

private:
    QBrush m_color{QColor(15, 15, 15, 255)};
    int m_thickness = 32;
};

} // namespace Corvel
