#pragma once

#include "Main.h"
#include "TemporaryProfile.h"

#include <QFile>
#include <QImage>

#include <string>
#include <vector>

namespace ShellTestSupport {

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

} // namespace ShellTestSupport
