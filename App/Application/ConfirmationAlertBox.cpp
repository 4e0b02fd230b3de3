/*
 * Implements the remember-my-answer message box. SetConfirmationId picks the settings keys and
 * loads the check box's state. Exec either returns the stored answer without showing, or shows the
 * box and, when the user ticked the check box and the rejection and remember-only filters allow
 * it, stores the pressed button and the don't-confirm flag.
 */
#include "ConfirmationAlertBox.h"

#include "App/IApplicationSettingsManager.h"

#include <boost/format.hpp>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>

namespace App {

ConfirmationAlertBox::ConfirmationAlertBox(std::shared_ptr<IApplicationSettingsManager> settings,
                                           Util::AlertBox::Level level, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons, QWidget* parent,
                                           Qt::WindowFlags flags)
    : Util::AlertBox(level, title, text, buttons, parent, flags), m_settings(std::move(settings)),
      m_checkBox(new QCheckBox(this))
{
    m_checkBox->setObjectName(QStringLiteral("dontConfirmCheckBox"));
    m_checkBox->setText(tr("Don't show this again"));
    setCheckBox(m_checkBox);
}

ConfirmationAlertBox::~ConfirmationAlertBox() = default;

void ConfirmationAlertBox::SetConfirmationId(const QString& id)
{
    m_confirmationId = id;
    // Until an id is set, the keys use an empty id and the check box starts unticked.
    m_checkBox->setChecked(ReadDontConfirm());
}

QString ConfirmationAlertBox::GetConfirmationId() const { return m_confirmationId; }

void ConfirmationAlertBox::SetConfirmationText(const QString& text) { m_checkBox->setText(text); }

QString ConfirmationAlertBox::GetConfirmationText() const { return m_checkBox->text(); }

void ConfirmationAlertBox::SetDontConfirm(bool dontConfirm) { m_checkBox->setChecked(dontConfirm); }

bool ConfirmationAlertBox::IsDontConfirm() const { return m_checkBox->isChecked(); }

void ConfirmationAlertBox::SetRememberOnReject(bool remember) { m_rememberOnReject = remember; }

bool ConfirmationAlertBox::RememberOnReject() const { return m_rememberOnReject; }

void ConfirmationAlertBox::SetRememberOnly(QMessageBox::StandardButtons buttons) { m_rememberOnly = buttons; }

QMessageBox::StandardButtons ConfirmationAlertBox::RememberOnly() const { return m_rememberOnly; }

void ConfirmationAlertBox::SetForceSaveAnswer(int answer)
{
    m_forceSaveAnswer = true;
    m_forcedAnswer = answer;
}

void ConfirmationAlertBox::Reset() { WriteDontConfirm(false); }

QMessageBox::StandardButton ConfirmationAlertBox::Exec()
{
    // A box ticked through SetDontConfirm with nothing stored reads the default 0 and returns
    // NoButton.
    if (m_checkBox->isChecked())
        return static_cast<QMessageBox::StandardButton>(ReadAnswer());
    const QMessageBox::StandardButton result = Util::AlertBox::Exec();
    // An unticked box stores nothing and leaves any earlier stored answer in place.
    if (!m_checkBox->isChecked())
        return result;
    const auto* buttonBox = findChild<QDialogButtonBox*>();
    // When no button box is found, the click is not treated as a rejection.
    const bool rejected = buttonBox != nullptr && buttonBox->buttonRole(clickedButton()) == QDialogButtonBox::RejectRole;
    // For example, with Yes and No shown, ticking and pressing No (reject role) is not remembered
    // unless SetRememberOnReject(true) was called.
    if (rejected && !m_rememberOnReject)
        return result;
    // With RememberOnly set to Yes, a pressed Ok is returned but not stored.
    if (m_rememberOnly != QMessageBox::NoButton && !m_rememberOnly.testFlag(result))
        return result;
    WriteDontConfirm(true);
    WriteAnswer(result);
    return result;
}

std::string ConfirmationAlertBox::GetSettingKey(const std::string& name) const
{
    // An id of "delete" and the name "answer" give "confirm/delete_answer".
    return (boost::format("confirm/%1%_%2%") % m_confirmationId.toStdString() % name).str();
}

int ConfirmationAlertBox::ReadAnswer() const { return m_settings->GetInt(GetSettingKey("answer"), 0); }

bool ConfirmationAlertBox::ReadDontConfirm() const { return m_settings->GetBool(GetSettingKey("dont_confirm"), false); }

void ConfirmationAlertBox::WriteAnswer(int answer)
{
    // Once SetForceSaveAnswer has been called, the forced value is stored in place of the pressed
    // button.
    m_settings->SetInt(GetSettingKey("answer"), m_forceSaveAnswer ? m_forcedAnswer : answer);
}

void ConfirmationAlertBox::WriteDontConfirm(bool dontConfirm)
{
    m_settings->SetBool(GetSettingKey("dont_confirm"), dontConfirm);
}

} // namespace App
