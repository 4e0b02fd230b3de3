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
// A window saved maximised or full screen keeps the last geometry it had for a moment in the
// normal state, and comes back with it moved (and made smaller where it must) so that its frame
// lies inside the available area of the screen it lands on: that is where the window manager
// returns it when it is made normal again. The widget's own record of its normal geometry is not
// used: under X11 it may already hold the maximised geometry when the window manager reports the
// maximised state after resizing the window. A window saved in the normal state comes back as
// Qt restores it; keeping it in sight as it shows is the widget's part.
//
// Saved bytes are a window's only while each rectangle in them lies within X's 16-bit
// coordinates and a maximised window's frame is a border and a title bar, not half its screen:
// anything else (damaged, cut short, written by hand) is not read, and the widget keeps the
// placement it has without saved geometry.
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
