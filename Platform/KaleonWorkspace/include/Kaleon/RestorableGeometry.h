#pragma once

#include "KaleonWorkspaceExport.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace App {
class ISettingsManager;
}

namespace Kaleon {

// Something that keeps its state between runs.
class KALEON_WORKSPACE_EXPORT IRestorable
{
public:
    virtual ~IRestorable();
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
};

class KALEON_WORKSPACE_EXPORT Restorable : public IRestorable
{
public:
    ~Restorable() override;
};

// Keeps a widget's position and size in the running application's settings manager, under
// keys that start with the widget's object name. Without a settings manager nothing is read
// or written. GUI thread only.
class KALEON_WORKSPACE_EXPORT RestorableGeometry : public Restorable
{
public:
    explicit RestorableGeometry(QPointer<QWidget> widget);
    ~RestorableGeometry() override;

    void LoadSettings() override;
    void SaveSettings() override;

protected:
    // The key of part for this widget.
    std::string Key(const char* part) const;
    bool ReadBool(const char* part, bool defaultValue) const;
    void WriteBool(const char* part, bool value);
    std::vector<unsigned char> ReadBytes(const char* part) const;
    void WriteBytes(const char* part, const std::vector<unsigned char>& bytes);

private:
    std::shared_ptr<App::ISettingsManager> Store() const;

    QPointer<QWidget> m_widget;
};

} // namespace Kaleon
