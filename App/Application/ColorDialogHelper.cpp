/*
 * Restores the colour dialog's process-wide custom colours from the application settings when a
 * helper is made, and writes them back when one is destroyed. Both directions use one settings
 * group: a count key plus one key per colour index.
 */
#include "ColorDialogHelper.h"

#include "App/IApplicationSettingsManager.h"

#include <glog/logging.h>

#include <QColor>
#include <QColorDialog>

#include <algorithm>
#include <exception>
#include <string>

namespace App {

namespace {

const std::string GROUP = "Tarsel::App::ColorDialogHelper";
const std::string COUNT_KEY = GROUP + "/ColorsCount";

// For example, index 3 gives "Tarsel::App::ColorDialogHelper/Color3".
std::string ColorKey(int index) { return GROUP + "/Color" + std::to_string(index); }

} // namespace

ColorDialogHelper::ColorDialogHelper(const std::shared_ptr<IApplicationSettingsManager>& settings)
    : m_settings(settings)
{
    Restore();
}

ColorDialogHelper::ColorDialogHelper(const ColorDialogHelper& other) = default;

ColorDialogHelper& ColorDialogHelper::operator=(const ColorDialogHelper& other) = default;

ColorDialogHelper::~ColorDialogHelper()
{
    try {
        Save();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Custom colours not saved: " << e.what();
    } catch (...) {
        LOG(ERROR) << "Custom colours not saved";
    }
}

void ColorDialogHelper::Restore() const
{
    if (!m_settings)
        return;
    // The count comes from a file the user can edit: the dialog has no more places than its own.
    const int count = std::min(m_settings->GetInt(COUNT_KEY, 0), QColorDialog::customCount());
    // A stored colour missing for an index falls back to transparent.
    const std::string fallback = QColor(Qt::transparent).name().toStdString();
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, QColor(QString::fromStdString(m_settings->GetString(ColorKey(i), fallback))));
}

void ColorDialogHelper::Save() const
{
    if (!m_settings)
        return;
    // The whole group is cleared first, so colour keys left from a larger earlier count do not
    // linger.
    m_settings->Remove(GROUP);
    const int count = QColorDialog::customCount();
    m_settings->SetInt(COUNT_KEY, count);
    for (int i = 0; i < count; ++i)
        m_settings->SetString(ColorKey(i), QColorDialog::customColor(i).name().toStdString());
}

} // namespace App
