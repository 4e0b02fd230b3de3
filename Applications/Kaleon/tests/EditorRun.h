#pragma once

#include "Main.h"
#include "MainWindow.h"
#include "TemporaryProfile.h"
#include "TestSupport/WaitBound.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QWindow>

#include <string>
#include <vector>

namespace ShellTestSupport {

// Bounds of an in-process run's waits, with room for two busy cores and the sanitizers: for the
// main window to show the photo, and for the editor to end once its main window has closed.
constexpr unsigned kShowBoundS = 90;
constexpr unsigned kEndBoundS = 45;

// A photo of one colour, for ShowingColour to find in the middle of the workspace.
inline QImage FlatPhoto(const QColor& colour)
{
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(colour);
    return photo;
}

// Runs the editor's own program in-process, offline, on photo saved into the profile (which the
// caller has entered). Main's result, or 2 when the run could not be set up.
inline int RunEditorOffline(const TemporaryProfile& profile, const QImage& photo, char* program)
{
    QFile offlineFile(profile.Path("offline"));
    if (!offlineFile.open(QIODevice::WriteOnly) || offlineFile.write("offline\n") < 0)
        return 2;
    offlineFile.close();
    const std::string photoPath = profile.Path("fixture.png").toStdString();
    if (!photo.save(QString::fromStdString(photoPath)))
        return 2;

    std::string offline = "--offline-emulation-file=" + profile.Path("offline").toStdString();
    std::vector<char*> arguments{program, offline.data(), const_cast<char*>(photoPath.c_str()), nullptr};
    return Kaleon::Main(static_cast<int>(arguments.size()) - 1, arguments.data());
}

// Closes the main window as a person closes it; from then on the run waits for the editor's end.
inline void CloseMainWindow(QWidget& window)
{
    TestSupport::Awaiting("the editor to end once its main window closed", kEndBoundS);
    window.close();
}

// After the editor's end: what is left is the program's own end, its static objects and the
// sanitizers' checks.
inline int Ended(int result)
{
    TestSupport::Awaiting("the program to end after the editor ended", kEndBoundS);
    return result;
}

// The editor's main window; null before it is built.
inline Kaleon::MainWindow* FindMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Kaleon::MainWindow*>(widget))
            return window;
    }
    return nullptr;
}

// The main window once it is on screen with colour in the middle of its workspace, and its
// picture in shot when given; null until then.
inline Kaleon::MainWindow* ShowingColour(const QColor& colour, QImage* shot = nullptr)
{
    Kaleon::MainWindow* window = FindMainWindow();
    if (window == nullptr || window->windowHandle() == nullptr || !window->windowHandle()->isExposed())
        return nullptr;
    auto* view = window->findChild<QWidget*>(QStringLiteral("imageView"));
    if (view == nullptr)
        return nullptr;
    const QImage grab = window->grab().toImage();
    const QPoint centre = view->mapTo(window, view->rect().center()) * grab.devicePixelRatio();
    if (grab.pixelColor(centre) != colour)
        return nullptr;
    if (shot != nullptr)
        *shot = grab;
    return window;
}

} // namespace ShellTestSupport
