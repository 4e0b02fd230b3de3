#pragma once

#include "WidgetsExport.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace Corvel {

// A styled tool tip that stays for a while and then closes by itself.
class WIDGETS_EXPORT ToolTipWidget : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QPoint globalPos;    // top-left corner on the screen
        QString text;
        int timeoutMs;       // 0 keeps it until it is clicked
        int closeOnClick;    // non-zero: a click on the tool tip closes it
        int offset;          // pixels between globalPos and the tool tip, downwards
    };

    ToolTipWidget(const QString& text, QWidget* parent);
    ~ToolTipWidget() override;

    QString text() const;
    void showToolTip(const Config& config);

signals:
    // Once per showing, when it closes for any reason.
    void toolTipClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_label;
    QTimer* m_timer;
    bool m_closeOnClick = false;
    bool m_showing = false;
};

} // namespace Corvel
