/*
 * A frameless line edit and a tool button sharing one margin-free row, with the button's click and
 * the field's text changes passed on as this widget's own signals. Which end of a long text stays
 * visible is set through the cursor position after each setText, each change of direction and each
 * focus loss; while the field has focus the cursor is left to the user.
 */
#include "Kaleon/LineEditWithButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace Kaleon {

LineEditWithButton::LineEditWithButton(QWidget* parent)
    : QFrame(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setFrame(false);
    m_button->setObjectName(QStringLiteral("button"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setText(QStringLiteral("…"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    // Focus given to the frame lands in the field.
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &LineEditWithButton::buttonClicked);
    connect(m_edit, &QLineEdit::textChanged, this, &LineEditWithButton::textChanged);
}

LineEditWithButton::~LineEditWithButton() = default;

QString LineEditWithButton::text() const { return m_edit->text(); }

void LineEditWithButton::setText(const QString& text)
{
    m_edit->setText(text);
    ShowKeptEnd();
}

void LineEditWithButton::SetElideDirection(Qt::TextElideMode mode)
{
    m_elide = mode;
    ShowKeptEnd();
}

QLineEdit* LineEditWithButton::lineEdit() const { return m_edit; }

QToolButton* LineEditWithButton::button() const { return m_button; }

bool LineEditWithButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        ShowKeptEnd();
    return QFrame::eventFilter(watched, event);
}

// A line edit scrolls its text so that the cursor is visible: the cursor's place picks the end.
void LineEditWithButton::ShowKeptEnd()
{
    if (m_edit->hasFocus())
        return;
    // ElideLeft on a 40-character text puts the cursor at 40, so the tail shows; otherwise it goes
    // to 0 and the start shows.
    m_edit->setCursorPosition(m_elide == Qt::ElideLeft ? m_edit->text().size() : 0);
}

} // namespace Kaleon
