#pragma once

#include "PropertyProviderBase.h"

#include <QColor>
#include <QSize>
#include <QString>

namespace Corvel {

// The colours and sizes of a combo box's drop-down rows, as the theme sets them.
class CORVEL_ELEMENTS_EXPORT ComboBoxStyle : public PropertyProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QColor HoverColor MEMBER m_hoverColor)
    Q_PROPERTY(QColor SeparatorColor MEMBER m_separatorColor)
    Q_PROPERTY(QColor NormalTextColor MEMBER m_normalTextColor)
    Q_PROPERTY(QColor HoverTextColor MEMBER m_hoverTextColor)
    Q_PROPERTY(QColor DisabledTextColor MEMBER m_disabledTextColor)
    Q_PROPERTY(int ItemPadding MEMBER m_itemPadding)
    Q_PROPERTY(int ItemRounding MEMBER m_itemRounding)
    Q_PROPERTY(int SeparatorItemHeight MEMBER m_separatorItemHeight)
    Q_PROPERTY(QString CheckIcon MEMBER m_checkIcon)
    Q_PROPERTY(int CheckSpacing MEMBER m_checkSpacing)
    Q_PROPERTY(int NoScrollbarRightPadding MEMBER m_noScrollbarRightPadding)

public:
    explicit ComboBoxStyle(QWidget* parent = nullptr);
    ~ComboBoxStyle() override;

    // The base preparation, then measures the check-mark image (0 x 0 when it cannot be loaded).
    void Prepare();

    QColor HoverColor() const { return m_hoverColor; }
    QColor SeparatorColor() const { return m_separatorColor; }
    QColor NormalTextColor() const { return m_normalTextColor; }
    QColor HoverTextColor() const { return m_hoverTextColor; }
    QColor DisabledTextColor() const { return m_disabledTextColor; }
    int ItemPadding() const { return m_itemPadding; }
    int ItemRounding() const { return m_itemRounding; }
    int SeparatorItemHeight() const { return m_separatorItemHeight; }
    QString CheckIcon() const { return m_checkIcon; }
    int CheckSpacing() const { return m_checkSpacing; }
    int NoScrollbarRightPadding() const { return m_noScrollbarRightPadding; }

    // The pixel size of the check-mark image at the last preparation; invalid before the first.
    QSize checkIconSize() const { return m_checkIconSize; }

private:
    QColor m_hoverColor;
    QColor m_separatorColor;
    QColor m_normalTextColor;
    QColor m_hoverTextColor;
    QColor m_disabledTextColor;
    int m_itemPadding = 0;
    int m_itemRounding = 0;
    int m_separatorItemHeight = 0;
    QString m_checkIcon;
    int m_checkSpacing = 0;
    int m_noScrollbarRightPadding = 0;
    QSize m_checkIconSize;
};

} // namespace Corvel
