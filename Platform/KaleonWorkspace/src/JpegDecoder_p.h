#pragma once

#include "DecodeRefusal_p.h"
#include "KaleonWorkspaceExport.h"

#include <QImage>
#include <QSize>

#include <atomic>
#include <cstddef>
#include <optional>

namespace Kaleon {

// The bytes of a JPEG, read in pieces from any offset and as often as the decoder needs them; it
// holds a piece or two of them at a time, never the whole. They may change between two reads
// (another program rewriting the file): the decode then refuses the picture or gives it as read.
class KALEON_WORKSPACE_EXPORT JpegBytes
{
public:
    virtual ~JpegBytes();
    // Up to size bytes from offset on, copied to to; how many. Fewer only at the end of the
    // bytes, or where they cannot be read.
    virtual size_t Read(quint64 offset, uchar* to, size_t size) = 0;
};

// The JPEG in bytes decoded as the window shows it: upright as its orientation tag says, in the
// colour space of the profile it embeds, grey as Format_Grayscale8 and the rest as
// Format_RGB32. A picture of more pixels than the window holds is refused as TooLarge once its
// header is read, whatever was checked before. A file whose data is damaged on the way (the
// decoder had to guess or skip picture data), that stops before its end marker where that can
// mean lost data (anywhere but right after the one scan of a sequential Huffman-coded picture,
// every row of it there), or whose Huffman-coded scans are too short for the size it declares is
// refused as Damaged, before it costs the memory or time of its picture; scans that repeat beyond
// any encoder's progression stop the decode as TooManyScans. Bytes that lose nothing (stray bytes
// between segments, a few of padding after a scan's data, anything after the end marker) leave it
// whole. An arithmetic-coded picture costs the time of the picture it declares. A picture whose
// decode's peak does not fit the process's memory budget (Util::MemoryBudget) is refused as
// OutOfMemory once its header is read, before its memory is allocated; the picture given holds its
// share of the budget until its pixels are freed. Once abandoned (when given) becomes true, the
// decode stops at its next piece of input, row of blocks or batch of rows and returns a null
// image, refusal None.
KALEON_WORKSPACE_EXPORT QImage DecodeJpeg(JpegBytes& bytes, const std::atomic<bool>* abandoned, DecodeRefusal& refusal);

// The most memory DecodeJpeg takes for the JPEG in encoded (its share of the budget), from its
// header alone; empty when the header cannot be read.
KALEON_WORKSPACE_EXPORT std::optional<quint64> JpegDecodeCost(const QByteArray& encoded);

// Tests put a probe in place that each decode calls from libjpeg's progress hook, with the number
// of that call in the decode, before it looks at whether it was abandoned; none (null) by default.
KALEON_WORKSPACE_EXPORT void SetJpegProgressProbeForTesting(void (*probe)(unsigned long call));

} // namespace Kaleon
