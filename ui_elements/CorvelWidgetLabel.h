#pragma once

#include "CorvelElementsExport.h"

#include <QLabel>
#include <QPointer>

namespace Corvel {

// A small text badge pinned to another widget, its buddy. It lives in the buddy's parent, lets
// the mouse through and follows the buddy's moves and resizes. The theme styles it by the
// dynamic properties "corvelLabelType" (the type text) and "hasText".
class CORVEL_ELEMENTS_EXPORT CorvelWidgetLabel : public QLabel
{
    Q_OBJECT
    // Written values take effect at the buddy's next move or resize.
    Q_PROPERTY(int offsetX READ GetoffsetX WRITE SetoffsetX)
    Q_PROPERTY(int offsetY READ GetoffsetY WRITE SetoffsetY)
    Q_PROPERTY(Qt::Alignment labelAlignment READ GetlabelAlignment WRITE SetlabelAlignment)

public:
    enum Type { Custom = 0, Premium = 1, New = 2 };

    // Makes a badge for the buddy, owned by the buddy's parent. Throws std::out_of_range for a
    // type outside the enumeration; then no badge is made.
    static CorvelWidgetLabel* Create(QWidget* buddy, Type type, const QString& text);

    ~CorvelWidgetLabel() override;

    int GetoffsetX() const { return m_offsetX; }
    int GetoffsetY() const { return m_offsetY; }
    Qt::Alignment GetlabelAlignment() const { return m_labelAlignment; }
    void SetoffsetX(int offset);
    void SetoffsetY(int offset);
    void SetlabelAlignment(Qt::Alignment alignment);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // Does not place the badge: the buddy's first move or resize does.
    CorvelWidgetLabel(QWidget* buddy, Type type, const QString& text);

private:
    void UpdatePosition();

    int m_offsetX = 0;
    int m_offsetY = 0;
    Qt::Alignment m_labelAlignment;
    QPointer<QWidget> m_buddy;
};

} // namespace Corvel
