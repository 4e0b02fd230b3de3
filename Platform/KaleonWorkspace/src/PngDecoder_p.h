#pragma once

#include "DecodeRefusal_p.h"
#include "KaleonWorkspaceExport.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <optional>

class QIODevice;

namespace Kaleon {

// The PNG on device (from its start: it is sought to first, then read on in order to its end
// chunk) decoded as Qt's own reader gives it: the same pixels, no gamma applied to them and no
// orientation; grey of 8 bits or fewer as Format_Grayscale8 and of 16 as Format_Grayscale16, a
// palette of any depth as Format_Indexed8 with its colour table (alpha from its tRNS chunk), RGB
// of 8 bits as Format_RGB32, anything else of 8 bits or fewer with alpha or a transparent colour
// as Format_ARGB32 (not premultiplied), 16-bit colour as Format_RGBX64 or Format_RGBA64. Its colour
// space is that of its ICC profile, else sRGB for an sRGB chunk, else its gamma over the primaries
// of its cHRM chunk (sRGB's without one); it keeps its text chunks, its density in metres (pHYs)
// and its offset in pixels (oFFs). A picture of more pixels than the window holds, or than an image
// can, is refused as TooLarge once its header is read, before anything is allocated for it. One
// whose pixels, with libpng's own two rows, do not fit the process's memory budget
// (Util::MemoryBudget) is refused as OutOfMemory then, and so is one whose rows, as they are
// filled, no longer fit what others have taken meanwhile; the picture given holds its share of the
// budget until its pixels are freed. Whatever libpng takes for an error (a file cut short or
// without its end chunk, a bad checksum, damaged compressed data) refuses it as Damaged; rows are
// allocated as they arrive, so that a file declaring a vast picture it does not hold costs little.
// Once abandoned (when given) becomes true, the decode stops at its next read of input or row and
// returns a null image, refusal None.
KALEON_WORKSPACE_EXPORT QImage DecodePng(QIODevice& device, const std::atomic<bool>* abandoned, DecodeRefusal& refusal);

// The most memory DecodePng takes for the PNG in encoded (the share of the budget it reserves),
// from its header alone; empty when the header cannot be read. alpha (when given) tells whether
// the picture decoded has an alpha channel.
KALEON_WORKSPACE_EXPORT std::optional<quint64> PngDecodeCost(const QByteArray& encoded, bool* alpha = nullptr);

} // namespace Kaleon
