/*
 * Declares a widget that holds one colour for each QPalette colour role, in an array indexed by
 * the role enum. Eight of those roles are exposed as Q_PROPERTY entries, so a style sheet can set
 * them through qproperty- values. The getters and setters only read and write the array. The event
 * override is where the stored colours are carried into the application palette.
 */
#pragma once

#include "QtUtilExport.h"

#include <QColor>
#include <QWidget>

namespace Util {

// Carries palette colours from the style sheet into the application's palette: a theme sets
// them as qproperty- values of this widget, and polishing it copies each valid one into
// QApplication's palette (all colour groups).
class QT_UTIL_EXPORT StyledPalette : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor window READ window WRITE setWindow)
    Q_PROPERTY(QColor windowText READ windowText WRITE setWindowText)
    Q_PROPERTY(QColor base READ base WRITE setBase)
    Q_PROPERTY(QColor text READ text WRITE setText)
    Q_PROPERTY(QColor button READ button WRITE setButton)
    Q_PROPERTY(QColor buttonText READ buttonText WRITE setButtonText)
    Q_PROPERTY(QColor highlight READ highlight WRITE setHighlight)
    Q_PROPERTY(QColor highlightedText READ highlightedText WRITE setHighlightedText)

public:
    explicit StyledPalette(QWidget* parent = nullptr);
    ~StyledPalette() override;

    // A role the style sheet never set returns a default-constructed QColor, which is invalid and
    // is therefore not copied into the palette.
    QColor window() const { return m_colors[QPalette::Window]; }
    // Only stores the colour. The application palette takes it up only when the widget is
    // polished, not when this setter runs.
    void setWindow(const QColor& c) { m_colors[QPalette::Window] = c; }
    QColor windowText() const { return m_colors[QPalette::WindowText]; }
    void setWindowText(const QColor& c) { m_colors[QPalette::WindowText] = c; }
    QColor base() const { return m_colors[QPalette::Base]; }
    void setBase(const QColor& c) { m_colors[QPalette::Base] = c; }
    QColor text() const { return m_colors[QPalette::Text]; }
    void setText(const QColor& c) { m_colors[QPalette::Text] = c; }
    QColor button() const { return m_colors[QPalette::Button]; }
    void setButton(const QColor& c) { m_colors[QPalette::Button] = c; }
    QColor buttonText() const { return m_colors[QPalette::ButtonText]; }
    void setButtonText(const QColor& c) { m_colors[QPalette::ButtonText] = c; }
    QColor highlight() const { return m_colors[QPalette::Highlight]; }
    void setHighlight(const QColor& c) { m_colors[QPalette::Highlight] = c; }
    QColor highlightedText() const { return m_colors[QPalette::HighlightedText]; }
    void setHighlightedText(const QColor& c) { m_colors[QPalette::HighlightedText] = c; }

protected:
    bool event(QEvent* event) override;

private:
    // Sized to every colour role, though only eight have properties; the rest stay invalid and are
    // never copied.
    QColor m_colors[QPalette::NColorRoles];
};

} // namespace Util
