#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace Kaleon {

// The files page of the preferences: the folder for temporary files and whether the last
// session is saved. It reads the stored values when built and writes only what changed.
class FilesSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FilesSettingsWidget(QWidget* parent = nullptr);
    ~FilesSettingsWidget() override;

    // Writes what changed. A changed folder is stored first and then announced through
    // tempDirPathChanged; the result is the receiver's answer (true when nobody answers).
    bool ApplySettings();
    bool HasChanges() const;
    // The folder as edited, UTF-8, always with a trailing separator once edited.
    std::string GetCurrentTempDir() const;
    // Marks the folder field and shows a tool tip below it that says the folder is unusable.
    void ShowInvalidTempDirWarning();

signals:
    // changeDirCallback must be called, if at all, before the emission returns.
    void tempDirPathChanged(QString last, QString current, std::function<void(bool result)> changeDirCallback);
    void settingsChanged();

private:
    struct SettingsState;
    struct Form;

    void BrowseTempDir();
    void ResetTempDir();

    std::unique_ptr<SettingsState> m_state;
    std::unique_ptr<Form> m_form;
};

} // namespace Kaleon
