#pragma once

#include "KaleonWorkspaceExport.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace Util {
class MemoryReservation;
}

namespace Kaleon {

class PictureSource;

// The picture encoded as format ("png" or "jpeg") as the window writes every picture: a JPEG at
// high quality with transparent parts flattened onto white, and the colour profile of the
// image's colour space embedded. Null bytes, with the reason (translated) in error, on failure.
// Once abandoned (when given) becomes true, the encoding stops at its next piece of output with
// null bytes, and error is of no meaning. The bytes take their share of the memory budget as they
// grow (Util::MemoryBudget), the encoding stopping where what they need does not fit, or where the
// process may no longer have what their share has yet to fill (others took memory meanwhile);
// output (when given) is then that share, to be kept while the bytes are, and stays empty when
// memory lacked.
// The memory EncodePicture first reserves for a picture of size (alpha: with an alpha channel).
quint64 EncodeCost(const QSize& size, const QByteArray& format, bool alpha);

QByteArray EncodePicture(const QImage& image, const QByteArray& format, QString& error,
                         const std::atomic<bool>* abandoned = nullptr, Util::MemoryReservation* output = nullptr);

// The picture that encoded holds, decoded again for the screen as PictureReader reads it: the
// decoder of the window's pictures (PictureSource), and what a save shows of the file it wrote.
// Null, with the reason (translated) in error when it is given, when the bytes cannot be decoded;
// null with no error once abandoned (when given) becomes true. Any thread.
QImage DecodeAgain(const QByteArray& encoded, const std::atomic<bool>* abandoned, QString* error);
// As DecodeAgain; converted tells whether the picture's colours were converted for the screen from
// those the bytes hold.
QImage DecodeForScreen(const QByteArray& encoded, const std::atomic<bool>* abandoned, QString* error, bool& converted);

// A save as it was asked for: the picture shown then and where it goes.
struct SaveOrder
{
    QString path;
    // The format written: "png" or "jpeg".
    QByteArray format;
    // Written as the file's own bytes, which encoded holds.
    bool asItWas = false;
    QByteArray encoded;
    // The full-size pixels at hand, in the colours the file gives them, and where to get them else:
    // from source where fromSource (its pixels are those colours), else decoded from encoded.
    QImage held;
    bool fromSource = false;
    std::shared_ptr<PictureSource> source;
    // The picture shown when it was asked for, and the last the window's view was given then
    // (opened or written by a save).
    quint64 picture = 0;
    quint64 given = 0;
    // Read back for the window though written as it was: the view has since been given another
    // picture, that of a save that ended meanwhile.
    bool readBack = false;
};

// What a save did: why it failed, or the picture written, to be shown (null when the file was
// written as it was), or that it was given up, writing nothing.
struct SaveOutcome
{
    QString error;
    bool givenUp = false;
    QImage written;
    // The bytes written, when they are kept in place of the pixels.
    QByteArray bytes;
    // Whether written's colours were converted for the screen from those of the file.
    bool converted = false;
    // Why the file written could not be read back for the window (translated); empty when it was,
    // or when it needed not be. Where memory lacked for it, bytes holds what was written when it
    // is kept in place of the pixels.
    QString unreadable;
    // The save was refused for want of memory.
    bool outOfMemory = false;
};

// Writes the picture order names to its path, completely or not at all: the file's own bytes when
// order.asItWas, else the picture encoded anew (EncodePicture) in the colours its file gives it, so
// that the new file keeps their profile. The file is opened before the picture is encoded: one
// that cannot be written is refused at once. A failure is worded whole ("\"name\" cannot be
// saved: ...") and names its cause as the folder and the file show it then. Any thread. Once
// abandoned (when given) becomes true it stops, leaving any file there as it was, and says it was
// given up; putInPlace (when given) becomes true, before abandoned is last looked at, once the
// file is about to take its place: a save given up before then left any file there untouched.
KALEON_WORKSPACE_EXPORT SaveOutcome SavePicture(const SaveOrder& order, const std::atomic<bool>* abandoned,
                                                std::atomic<bool>* putInPlace = nullptr);

// The memory SavePicture reserves for order, for a picture of size, as far as it can be told before
// the save: its decode (none when the pixels are held), the output's first share and the read back
// of what it wrote.
quint64 SaveCost(const SaveOrder& order, const QSize& size);

// The steps of a save that take long, in their order.
enum class SaveStep { Encode, Write, ReadBack };
// For tests: watch (when set) is called on the saving thread as each step of every save begins;
// an empty one ends the watch. Any thread.
KALEON_WORKSPACE_EXPORT void WatchSaveSteps(std::function<void(SaveStep)> watch);
// For tests: watch (when set) is called on the encoding thread each time an encoding has put more
// of its output in memory, with the bytes it holds by then; an empty one ends the watch. Any thread.
KALEON_WORKSPACE_EXPORT void WatchEncodedBytes(std::function<void(quint64 bytes)> watch);

} // namespace Kaleon
