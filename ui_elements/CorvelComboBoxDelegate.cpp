/*
 * Paints each drop-down row and reports its size, taking every colour and measure from a
 * ComboBoxStyle prepared once at construction. paint and sizeHint share one layout: separators
 * span the viewport width, other rows lose NoScrollbarRightPadding on the right while no vertical
 * scroll bar shows, and ItemPadding insets the text on both sides. The check mark is drawn at half
 * the image's pixel size, and sizeHint always reserves that half width plus CheckSpacing. The
 * combo box's state (current index, edited text, wide popup) is queried on each paint rather than
 * cached.
 */
#include "CorvelComboBoxDelegate.h"

#include "Widgets/TarselComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextOption>

namespace Corvel {

CorvelComboBoxDelegate::CorvelComboBoxDelegate(TarselComboBox* box, bool checkIcon)
    : QStyledItemDelegate(box)
    , m_box(box)
    , m_checkIcon(checkIcon)
{
    // The view sits inside a separate top-level popup window; the flags and translucency have to
    // be set on that window for the rounded row corners to show through.
    QWidget* popup = m_box->view()->window();
    popup->setWindowFlags(popup->windowFlags() | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    // Fills checkIconSize, which sizeHint uses; an unprepared style reports an invalid size whose
    // width is -1.
    m_style.Prepare();
}

CorvelComboBoxDelegate::~CorvelComboBoxDelegate() = default;

bool CorvelComboBoxDelegate::IsSeparator(const QModelIndex& index) const
{
    // The marker QComboBox::insertSeparator leaves on the row.
    return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

bool CorvelComboBoxDelegate::ScrollBarVisible() const
{
    return m_box->view()->verticalScrollBar()->isVisible();
}

int CorvelComboBoxDelegate::CheckedRow() const
{
    // An edited text that matches no item leaves nothing checked.
    const int current = m_box->currentIndex();
    // Example: an editable box at index 2 whose typed text differs from item 2's text returns -1,
    // so no row in paint matches and no check is drawn.
    return m_box->currentText() == m_box->itemText(current) ? current : -1;
}

void CorvelComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& row = option.rect;
    // Example: a 200-pixel-wide row with NoScrollbarRightPadding 6 and no scroll bar gives a
    // 194-pixel work area; with the scroll bar shown, the full 200.
    const QRect work = row.adjusted(0, 0, ScrollBarVisible() ? 0 : -m_style.NoScrollbarRightPadding(), 0);
    const int padding = m_style.ItemPadding();
    painter->setRenderHint(QPainter::Antialiasing);

    if (IsSeparator(index)) {
        painter->save();
        painter->setPen(QPen(m_style.SeparatorColor(), 1));
        // The line sits at the row's vertical middle and runs to the viewport's right edge,
        // ignoring the work inset.
        const int y = row.y() + row.height() / 2;
        painter->drawLine(row.x(), y, m_box->view()->viewport()->width(), y);
        painter->restore();
        return;
    }

    const int lineSpacing = painter->fontMetrics().lineSpacing();
    // Centres one text line in the work area: a row at y 40 and height 30 with lineSpacing 16 puts
    // the text top at 40 + 15 - 8 = 47.
    const int textTop = (work.height() / 2 - lineSpacing / 2) + work.y();
    const QRect textRect(work.x() + padding, textTop, work.width() - 2 * padding, lineSpacing);
    const QString text = index.data(Qt::DisplayRole).toString();

    // Disabled rows get neither the hover background nor the check mark, and their text is not
    // elided.
    if (!(index.flags() & Qt::ItemIsEnabled)) {
        painter->setPen(m_style.DisabledTextColor());
        painter->drawText(QRectF(textRect), text, QTextOption());
        return;
    }

    const bool hovered = option.state & QStyle::State_MouseOver;
    if (hovered) {
        painter->save();
        QPainterPath background;
        // Qt::AbsoluteSize makes ItemRounding a pixel radius instead of a percentage of the
        // rectangle.
        background.addRoundedRect(QRectF(work), m_style.ItemRounding(), m_style.ItemRounding(), Qt::AbsoluteSize);
        painter->fillPath(background, QBrush(m_style.HoverColor()));
        painter->restore();
    }

    if (m_checkIcon && index.row() == CheckedRow()) {
        // Drawn at half its pixel size (the image is made for double-density screens), right-aligned.
        const QPixmap check(m_style.CheckIcon());
        const int w = check.width();
        const int h = check.height();
        // Example: a 32x32 image, padding 8 and a work rect at 0, 0 sized 194x30 give a target at
        // x 194 - 24 = 170, y 15 - 8 = 7, sized 16x16; an image that fails to load gives an empty
        // target.
        const QRect target(work.x() + work.width() - int(padding + w * 0.5), int(work.height() / 2 - h * 0.5 * 0.5) + work.y(),
                           int(w * 0.5), int(h * 0.5));
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(target, check);
        painter->restore();
    }

    painter->setPen(hovered ? m_style.HoverTextColor() : m_style.NormalTextColor());
    // With the wide popup on, the full text is drawn without elision; otherwise text wider than
    // the padded width is cut with a trailing ellipsis.
    const QString shown =
        m_box->widePopupEnabled() ? text : painter->fontMetrics().elidedText(text, Qt::ElideRight, work.width() - 2 * padding);
    painter->drawText(QRectF(textRect), shown, QTextOption());
}

QSize CorvelComboBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A separator's size does not depend on its text: the viewport width and the theme's separator
    // height.
    if (IsSeparator(index))
        return QSize(m_box->view()->viewport()->width(), m_style.SeparatorItemHeight());

    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    const int padding = m_style.ItemPadding();
    const int inset = ScrollBarVisible() ? 0 : m_style.NoScrollbarRightPadding();
    // Example: base width 100, padding 8, CheckSpacing 6, a 32-pixel image and no scroll bar with
    // inset 6 give 16 + 106 + 16 + 6 = 144; the height stays the base height.
    const int width = int(2 * padding + (base.width() + m_style.CheckSpacing()) + m_style.checkIconSize().width() * 0.5 + inset);
    return QSize(width, base.height());
}

} // namespace Corvel
