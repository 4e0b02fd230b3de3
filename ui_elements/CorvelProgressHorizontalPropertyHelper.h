#pragma once

#include "CorvelProgressPropertyHelperBase.h"

namespace Corvel {

// The look of the bar progress indicator (groove thickness 6 without a theme).
class CORVEL_ELEMENTS_EXPORT CorvelProgressHorizontalPropertyHelper : public CorvelProgressPropertyHelperBase
{
    Q_OBJECT

public:
    explicit CorvelProgressHorizontalPropertyHelper(QWidget* parent);
    ~CorvelProgressHorizontalPropertyHelper() override;
};

} // namespace Corvel
