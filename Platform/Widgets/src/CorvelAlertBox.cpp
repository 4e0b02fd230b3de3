/*
 * Builds the styled modal alert once in the constructor: a message, an optional second text, a
 * check box and three buttons, all created whether shown or not. A button's click stores its index
 * and accepts the dialog. Exec clears that index, runs the modal loop and returns what a click
 * left there. ExecInfoAlert runs the same path with one button.
 */
#include "Corvel/CorvelAlertBox.h"

#include "Corvel/CorvelButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

namespace Corvel {

namespace {

// Maps a colour to the "colorHint" string the themes match; a value outside the enum falls back to
// "default".
const char* ColorHint(ButtonColorProperty color)
{
    switch (color) {
    case ButtonColorProperty::DEFAULT:
        return "default";
    case ButtonColorProperty::LEVEL_ZERO_LINK:
        return "levelZeroLink";
    }
    return "default";
}

} // namespace

CorvelAlertBox::CorvelAlertBox(const QString& message, const QString& secondText,
                               const std::array<Element, 3>& buttons, const Element& checkBox, QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* messageLabel = new QLabel(message, this);
    messageLabel->setWordWrap(true);
    layout->addWidget(messageLabel);
    if (!secondText.isEmpty()) {
        auto* second = new QLabel(secondText, this);
        second->setWordWrap(true);
        layout->addWidget(second);
    }
    // The check box exists even when hidden, so IsChecked always has an object to ask.
    m_checkBox = new QCheckBox(checkBox.text, this);
    m_checkBox->setVisible(checkBox.shown);
    layout->addWidget(m_checkBox);

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new CorvelButton(this);
        button->setText(buttons[i].text);
        button->setProperty("colorHint", QString::fromLatin1(ColorHint(buttons[i].color)));
        button->setVisible(buttons[i].shown);
        // The index is stored before accept() ends the modal loop, so Exec can read it afterwards.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            m_chosen = static_cast<int>(i);
            accept();
        });
        row->addWidget(button);
        m_buttons[i] = button;
    }
    layout->addLayout(row);
}

CorvelAlertBox::~CorvelAlertBox() = default;

int CorvelAlertBox::Exec()
{
    // Cleared first so that a box closed by Escape or the window's close button returns -1, not an
    // earlier choice.
    m_chosen = -1;
    exec();
    return m_chosen;
}

void CorvelAlertBox::ExecInfoAlert(const QString& message, const QString& secondText, const QString& buttonText,
                                   QWidget* parent)
{
    const Element ok{true, ButtonColorProperty::DEFAULT, buttonText.isEmpty() ? tr("OK") : buttonText};
    CorvelAlertBox box(message, secondText, {ok, Element{}, Element{}}, Element{}, parent);
    box.Exec();
}

bool CorvelAlertBox::IsChecked() const { return m_checkBox->isChecked(); }

QAbstractButton* CorvelAlertBox::Button(int index) const
{
    // Hidden buttons are still returned; an index outside 0 to 2, such as 3, gives nullptr.
    return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace Corvel
