#pragma once

#include "KaleonWorkspaceExport.h"

#include <QPointer>
#include <QRect>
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
// keys that start with the widget's object name, as Qt's saveGeometry bytes. Without a settings
// manager nothing is read or written. GUI thread only.
//
// A restored window lands with its whole frame inside the available area of the screen it lands
// on: moved, and made smaller where it is larger than that area. A window saved maximised or full
// screen keeps the last geometry it had in the normal state, to return to when it is made normal
// again; the widget's own record of it is not used, since under X11 it may already hold the
// maximised geometry when the window manager reports the maximised state late.
class KALEON_WORKSPACE_EXPORT RestorableGeometry : public Restorable
{
public:
    explicit RestorableGeometry(QPointer<QWidget> widget);
    ~RestorableGeometry() override;

    void LoadSettings() override;
    void SaveSettings() override;

protected:
    // frame moved into area; a frame larger than area keeps its top-left corner, and so its
    // title bar, inside it.
    static QRect Inside(const QRect& frame, const QRect& area);

    // The key of part for this widget.
    std::string Key(const char* part) const;
    bool ReadBool(const char* part, bool defaultValue) const;
    void WriteBool(const char* part, bool value);
    std::vector<unsigned char> ReadBytes(const char* part) const;
    void WriteBytes(const char* part, const std::vector<unsigned char>& bytes);

private:
    class NormalGeometry;

    std::shared_ptr<App::ISettingsManager> Store() const;

    QPointer<QWidget> m_widget;
    std::unique_ptr<NormalGeometry> m_normal;
};

} // namespace Kaleon
