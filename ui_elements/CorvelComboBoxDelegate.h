#pragma once

#include "ComboBoxStyle.h"
#include "CorvelElementsExport.h"

#include <QStyledItemDelegate>

class TarselComboBox;

namespace Corvel {

// Paints the rows of a combo box's drop-down list from the theme's ComboBoxStyle values:
// separator rows as a thin line, other rows as padded text with a rounded hover background and,
// when asked, a check mark beside the row of the current value. The combo box owns the delegate.
class CORVEL_ELEMENTS_EXPORT CorvelComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Makes the popup window translucent and shadowless (for the rounded rows), then reads the
    // theme's values once.
    CorvelComboBoxDelegate(TarselComboBox* box, bool checkIcon);
    ~CorvelComboBoxDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool IsSeparator(const QModelIndex& index) const;
    bool ScrollBarVisible() const;
    int CheckedRow() const;

    TarselComboBox* m_box;
    ComboBoxStyle m_style;
    bool m_checkIcon;
};

} // namespace Corvel
