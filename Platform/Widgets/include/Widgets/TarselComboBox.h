#pragma once

#include "WidgetsExport.h"

#include <QComboBox>

// The widget library's combo box. In wide-popup mode the drop-down list is at least as wide
// as its widest item, so long texts are shown whole; with the mouse wheel disabled, wheel
// turns over the closed box are left to its parent (they scroll the page, not the value).
class WIDGETS_EXPORT TarselComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TarselComboBox(QWidget* parent = nullptr);
    ~TarselComboBox() override;

    bool widePopupEnabled() const;
    void setWidePopupEnabled(bool enabled);

    bool mouseWheelEnabled() const;
    void setMouseWheelEnabled(bool enabled);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_widePopup = false;
    bool m_mouseWheel = true;
};
