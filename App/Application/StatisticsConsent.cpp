/*
 * Shows a one-time consent question for anonymous usage statistics and stores the answer through
 * the settings manager. Two boolean keys drive it: the first-show flag decides whether to ask at
 * all. The send flag skips the question when it is already true, and it also receives the answer.
 */
#include "StatisticsConsent.h"

#include "App/ISettingsManager.h"
#include "Util/AlertBox.h"

#include <QAbstractButton>
#include <QApplication>

namespace App {

void RequestAppStoreStatistics(const std::shared_ptr<ISettingsManager>& settings)
{
    static const std::string FIRST_SHOW_KEY = "is_first_show_appstore_statistic";
    static const std::string SEND_KEY = "sendStatistics";
    if (!settings || !settings->GetBool(FIRST_SHOW_KEY, true) || settings->GetBool(SEND_KEY, false))
        return;

    Util::AlertBox box(Util::AlertBox::Question, QApplication::tr("Attention"),
                       QApplication::tr("Help improve Tarsel software by automatically sending anonymous usage stats"),
                       QMessageBox::Ok | QMessageBox::Cancel, nullptr,
                       Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName(QStringLiteral("requestAppStoreStatistics"));
    box.button(QMessageBox::Ok)->setText(QApplication::tr("Agree"));
    box.button(QMessageBox::Cancel)->setText(QApplication::tr("Disagree"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);

    // Exec blocks until the box closes, and Cancel is both the default and the escape button, so
    // only a click on Agree yields Ok.
    const QMessageBox::StandardButton answer = box.Exec();
    settings->SetBool(SEND_KEY, answer == QMessageBox::Ok);
    // This flag is cleared only after the answer is stored, so a process that dies while the box
    // is open asks again on the next start.
    settings->SetBool(FIRST_SHOW_KEY, false);
}

} // namespace App
