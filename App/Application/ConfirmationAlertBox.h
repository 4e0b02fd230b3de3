#pragma once

#include "ApplicationExport.h"

#include "Util/AlertBox.h"

#include <QString>

#include <memory>
#include <string>

class QCheckBox;

namespace App {

class IApplicationSettingsManager;

// A message box with a "Don't show this again" check box. When the user ticks it, the pressed
// button is remembered in the settings under "confirm/<id>_answer" (and "confirm/<id>_dont_confirm"
// is set), and later boxes with the same id return that button at once without showing.
//
// An empty id is allowed: every box without an id then shares the keys "confirm/_answer" and
// "confirm/_dont_confirm".
class APPLICATION_EXPORT ConfirmationAlertBox : public Util::AlertBox
{
    Q_OBJECT

public:
    ConfirmationAlertBox(std::shared_ptr<IApplicationSettingsManager> settings, Util::AlertBox::Level level,
                         const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                         QWidget* parent, Qt::WindowFlags flags);
    ~ConfirmationAlertBox() override;

    // Names the question in the settings and ticks the check box when its answer is remembered.
    void SetConfirmationId(const QString& id);
    QString GetConfirmationId() const;

    void SetConfirmationText(const QString& text);
    QString GetConfirmationText() const;

    // The check box's state; nothing is stored. A box ticked before any answer was stored returns
    // QMessageBox::NoButton from Exec without showing.
    void SetDontConfirm(bool dontConfirm);
    bool IsDontConfirm() const;

    // Whether a button with the reject role may be remembered (not by default).
    void SetRememberOnReject(bool remember);
    bool RememberOnReject() const;

    // When not empty, only these buttons are remembered.
    void SetRememberOnly(QMessageBox::StandardButtons buttons);
    QMessageBox::StandardButtons RememberOnly() const;

    // From now on a remembered answer is stored as answer, whatever was pressed.
    void SetForceSaveAnswer(int answer);

    // Makes the question appear again; the old answer stays stored.
    void Reset();

    // The remembered answer when the check box is ticked; otherwise shows the box modally and
    // returns the button pressed, remembering it as set up above when the user ticked the box.
    QMessageBox::StandardButton Exec() override;

private:
    std::string GetSettingKey(const std::string& name) const;
    int ReadAnswer() const;
    bool ReadDontConfirm() const;
    void WriteAnswer(int answer);
    void WriteDontConfirm(bool dontConfirm);

    std::shared_ptr<IApplicationSettingsManager> m_settings;
    QString m_confirmationId;
    QCheckBox* m_checkBox;
    bool m_rememberOnReject = false;
    QMessageBox::StandardButtons m_rememberOnly;
    bool m_forceSaveAnswer = false;
    int m_forcedAnswer = 0;
};

} // namespace App
