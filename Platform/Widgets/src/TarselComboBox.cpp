/*
 * Adds two switches to the combo box. When wide popups are on, showPopup widens the list before
 * opening it; wheelEvent either handles wheel turns or hands them to the parent.
 */
#include "Widgets/TarselComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

TarselComboBox::TarselComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

TarselComboBox::~TarselComboBox() = default;

bool TarselComboBox::widePopupEnabled() const
{
    return m_widePopup;
}

void TarselComboBox::setWidePopupEnabled(bool enabled)
{
    m_widePopup = enabled;
}

bool TarselComboBox::mouseWheelEnabled() const
{
    return m_mouseWheel;
}

void TarselComboBox::setMouseWheelEnabled(bool enabled)
{
    m_mouseWheel = enabled;
}

void TarselComboBox::showPopup()
{
    QAbstractItemView* list = view();
    if (m_widePopup) {
        // Room for the widest row, the frame and a scroll bar that may appear.
        const int content = list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
        // Example: a widest row of 180, a frame of 1 and a scroll bar of 12 give 194, so a
        // 150-pixel box gets a 194-pixel list and a 250-pixel box keeps 250.
        list->setMinimumWidth(std::max(content, width()));
    } else {
        // Cleared so a width set while the mode was on does not linger.
        list->setMinimumWidth(0);
    }
    QComboBox::showPopup();
}

void TarselComboBox::wheelEvent(QWheelEvent* event)
{
    if (m_mouseWheel)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
