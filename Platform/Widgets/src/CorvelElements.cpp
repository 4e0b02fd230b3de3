/*
 * Implements the plain styled button and the self-closing tool tip. showToolTip sets the text,
 * resizes and places the window, then starts the single-shot timer. The timer, a click or any
 * other hide all end in hideEvent, which stops the timer and emits toolTipClose.
 */
#include "Corvel/CorvelButton.h"
#include "Corvel/ToolTipWidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace Corvel {

CorvelButton::CorvelButton(QWidget* parent) : QPushButton(parent) {}

CorvelButton::~CorvelButton() = default;

// A window of its own, so that it may reach beyond its parent's edges; it dies with its parent.
ToolTipWidget::ToolTipWidget(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), m_label(new QLabel(text, this)), m_timer(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_label);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

ToolTipWidget::~ToolTipWidget() = default;

QString ToolTipWidget::text() const { return m_label->text(); }

void ToolTipWidget::showToolTip(const Config& config)
{
    m_label->setText(config.text);
    m_closeOnClick = config.closeOnClick != 0;
    adjustSize();
    move(config.globalPos + QPoint(0, config.offset));
    m_showing = true;
    show();
    // A timeout of 0 or less starts no timer, so the tool tip stays until it is clicked or hidden.
    if (config.timeoutMs > 0)
        m_timer->start(config.timeoutMs);
}

void ToolTipWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_closeOnClick)
        hide();
    QWidget::mousePressEvent(event);
}

void ToolTipWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
    // m_showing limits the signal to one per showToolTip call; a hide after a plain show() emits
    // nothing.
    if (m_showing) {
        m_showing = false;
        emit toolTipClose();
    }
}

} // namespace Corvel
