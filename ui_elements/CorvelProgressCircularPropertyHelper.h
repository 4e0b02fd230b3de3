#pragma once

#include "CorvelProgressPropertyHelperBase.h"

namespace Corvel {

// The look of the ring progress indicator (groove thickness 2 without a theme).
class CORVEL_ELEMENTS_EXPORT CorvelProgressCircularPropertyHelper : public CorvelProgressPropertyHelperBase
{
    Q_OBJECT

public:
    explicit CorvelProgressCircularPropertyHelper(QWidget* parent);
    ~CorvelProgressCircularPropertyHelper() override;
};

} // namespace Corvel
