#pragma once

#include <QWidget>

#include <memory>

namespace Kaleon {

// True while extended logs are on: they were switched on (the product setting
// WRITE_EXTENDED_LOG holds that local time) less than four hours ago, or at a time still to come.
bool IsExtendedLogActive();

// The general page of the preferences: interface language, automatic updates, extended logs
// and the consent to send anonymous usage statistics. It reads the stored values when built and
// writes only what the user changed, when asked to apply. Needs the running App::Application
// with its product settings and look-and-feel manager.
class GeneralSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GeneralSettingsWidget(QWidget* parent = nullptr);
    ~GeneralSettingsWidget() override;

    // Writes the changed settings (a changed language goes to the look-and-feel manager, which
    // decides what to do with it); always true.
    bool ApplySettings();
    // A difference in language, updates, extended logs or statistics consent.
    bool HasChanges() const;

signals:
    void sendStatisticsChanged(bool enabled);
    void writeExtendedLogChanged();
    void settingsChanged();

private:
    struct SettingsState;
    struct Form;

    void FillLanguages();
    void OpenPrivacyPolicy();

    std::unique_ptr<SettingsState> m_state;
    std::unique_ptr<Form> m_form;
};

} // namespace Kaleon
