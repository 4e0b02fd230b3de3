#pragma once

#include "WidgetsExport.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QCheckBox;

namespace Corvel {

// The colours a theme gives the alert box's buttons (their "colorHint" property).
enum class ButtonColorProperty { DEFAULT = 0, LEVEL_ZERO_LINK = 1 };

// The styled modal alert: a message, a second text under it, up to three buttons and a check
// box. GUI thread only.
class WIDGETS_EXPORT CorvelAlertBox : public QDialog
{
    Q_OBJECT

public:
    // A button or the check box: hidden ones are not shown.
    struct Element
    {
        bool shown = false;
        ButtonColorProperty color = ButtonColorProperty::DEFAULT;
        QString text;
    };

    // An empty second text is not shown.
    CorvelAlertBox(const QString& message, const QString& secondText, const std::array<Element, 3>& buttons,
                   const Element& checkBox, QWidget* parent);
    ~CorvelAlertBox() override;

    // Shows the box modally: the index of the button chosen (0 to 2), -1 when it was closed
    // otherwise.
    int Exec();
    bool IsChecked() const;
    QAbstractButton* Button(int index) const;

    // An information: the message, the second text under it and one button, captioned
    // buttonText or, when that is empty, "OK" (translated). Returns when the box is closed.
    static void ExecInfoAlert(const QString& message, const QString& secondText, const QString& buttonText,
                              QWidget* parent);

private:
    std::array<QAbstractButton*, 3> m_buttons{};
    QCheckBox* m_checkBox = nullptr;
    int m_chosen = -1;
};

} // namespace Corvel
