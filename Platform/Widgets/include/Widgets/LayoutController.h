#pragma once

#include "WidgetsExport.h"

#include <QObject>

class QWidget;

namespace Util {

// Keeps the margins of a widget's top layout at the values it was given, also when the layout
// is set or replaced later. Owned by the widget.
class WIDGETS_EXPORT LayoutController : public QObject
{
    Q_OBJECT

public:
    explicit LayoutController(QWidget* widget);
    ~LayoutController() override;

    void setTopLayoutMargin(int margin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QWidget* m_widget;
    int m_topMargin = -1;
};

// The widget's controller, created on the first call.
WIDGETS_EXPORT LayoutController* installLayoutController(QWidget* widget);

} // namespace Util
