#pragma once

#include "WidgetsExport.h"

#include <QStackedWidget>

// The widget library's stacked widget: a QStackedWidget that the themes can select by class.
class WIDGETS_EXPORT TarselStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit TarselStackedWidget(QWidget* parent = nullptr);
    ~TarselStackedWidget() override;
};
