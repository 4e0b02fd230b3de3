#pragma once

#include "CorvelProgressCircularPropertyHelper.h"
#include "CorvelProgressAbstract.h"

namespace Corvel {

// A ring: the value as an arc that ends at twelve o'clock, or a rotating arc while busy.
// The theme's groove and animation values are read each time the object name is set, so a theme
// can address one indicator by name.
class CORVEL_ELEMENTS_EXPORT CorvelProgressCircular : public CorvelProgressAbstract
{
    Q_OBJECT

public:
    explicit CorvelProgressCircular(QWidget* parent = nullptr);
    ~CorvelProgressCircular() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CorvelProgressCircularPropertyHelper m_helper;
};

} // namespace Corvel
