#pragma once

#include "KaleonWorkspaceExport.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <functional>

namespace Kaleon {

// A picture file as the workspace window reads it (PictureReader): upright, with the orientation
// a camera recorded in it applied, its colours converted to sRGB.
struct PictureFile
{
    QImage image;
    // The bytes the picture was decoded from, kept when they are smaller than its pixels;
    // else empty, and the window keeps the pixels.
    QByteArray encoded;
    // Why the file cannot be opened (translated); empty on success.
    QString error;
    // Words error again, in the language in use then: a file read before the interface's language
    // is set is refused in the one the person reads. Empty on success.
    std::function<QString()> reword = {};
    // The format of the content as the reader found it, whatever the name says: "png" or "jpeg".
    QByteArray format = {};
    // Whether the image's colours were converted for the screen from those the file holds.
    bool converted = false;
    // Whether the file was refused because the memory for its picture could not be had.
    bool outOfMemory = false;
};

// Checks and decodes the file; safe on any thread. path is the name as the file system has it
// (bytes), which need not be valid text in the locale's encoding. Once abandoned (when given)
// becomes true, the read stops at its next piece of input and returns a null image with no
// error: the caller no longer wants the picture.
KALEON_WORKSPACE_EXPORT PictureFile ReadPictureFile(const QByteArray& path, const std::atomic<bool>* abandoned = nullptr);

} // namespace Kaleon
