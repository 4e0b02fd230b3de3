#pragma once

#include "CorvelProgressHorizontalPropertyHelper.h"
#include "CorvelProgressAbstract.h"

namespace Corvel {

// A rounded bar: the value as a bar growing from the left, or a sliding segment while busy.
// The theme's groove and animation values are read each time the object name is set, so a theme
// can address one indicator by name.
class CORVEL_ELEMENTS_EXPORT CorvelProgressHorizontal : public CorvelProgressAbstract
{
    Q_OBJECT

public:
    explicit CorvelProgressHorizontal(QWidget* parent = nullptr);
    ~CorvelProgressHorizontal() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CorvelProgressHorizontalPropertyHelper m_helper;
};

} // namespace Corvel
