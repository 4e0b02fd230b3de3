#pragma once

#include "WidgetsExport.h"

#include <QPushButton>

namespace Corvel {

// The styled-elements push button; themes select it by class and by its "styleHint" and
// "colorHint" properties.
class WIDGETS_EXPORT CorvelButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CorvelButton(QWidget* parent = nullptr);
    ~CorvelButton() override;
};

} // namespace Corvel
