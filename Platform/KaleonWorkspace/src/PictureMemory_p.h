#pragma once

#include "KaleonWorkspaceExport.h"
#include "Util/MemoryBudget.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <mutex>

namespace Kaleon {

// Bytes that work fills of its share of the memory budget between two looks at whether the process
// may still have the rest (Util::MemoryReservation::StillCovered): other programs may take memory
// while it runs.
inline constexpr quint64 FILL_STEP = quint64(4) << 20;

// The bytes of the pixels of a picture of size in format.
quint64 PictureBytes(const QSize& size, QImage::Format format);

// image, whose pixels hold memory, the reservation they were allocated under, until they are
// freed: the last copy of the image going gives it back. The reservation is shrunk to the pixels,
// all of them allocated. Pass the image's only copy, moved: another would be copied first.
QImage HoldingMemory(QImage image, Util::MemoryReservation memory);

// Tells memory that filled bytes of it are allocated, and whether the process may still have the
// rest (Util::MemoryReservation::StillCovered): every piece of work that fills a share looks
// through here, every FILL_STEP it fills.
bool StillCoveredAt(Util::MemoryReservation& memory, quint64 filled);
// For tests: probe (when set) is called on the working thread each time work looks through
// StillCoveredAt, before it looks, with what it has filled and its share's bytes, so that a test
// can take memory meanwhile; null ends it. Any thread.
KALEON_WORKSPACE_EXPORT void SetFillProbeForTesting(void (*probe)(quint64 filled, quint64 share));

// Tells a share what its work has filled, rows of bytesPerLine bytes at a time (beyond what it had
// allocated before them), and looks every FILL_STEP whether the process may still have the rest.
// Any thread; the share outlives it.
class FillWatch
{
public:
    FillWatch(Util::MemoryReservation& memory, qsizetype bytesPerLine, quint64 allocatedBefore = 0)
        : m_memory(memory), m_bytesPerLine(bytesPerLine), m_before(allocatedBefore)
    {
    }

    // rows more are written; false once the process may no longer have what is still to come.
    bool Filled(int rows);

private:
    Util::MemoryReservation& m_memory;
    const qsizetype m_bytesPerLine;
    const quint64 m_before;
    std::mutex m_mutex;
    qint64 m_rows = 0;
    quint64 m_filledAtLook = 0;
    bool m_covered = true;
};

// Writes the rows of target band by band, fill(first, end) each band of at most FILL_STEP bytes
// (a row at least), so that a picture allocated whole uses its memory only as it is written;
// watch is told each band. False, the picture unfinished, once watch says memory lacks or stopped
// (when given) returns true.
bool FillInBands(const QImage& target, FillWatch& watch, const std::function<void(int first, int end)>& fill,
                 const std::function<bool()>& stopped = {});

// A decoder's rows in memory mapped for them: the kernel grows or moves the mapping without a copy
// beside it, as an allocator's realloc may leave one resident and untold to the rows' share, and
// its pages are used only as rows are written. at, had bytes mapped (null, none), grown to bytes;
// null, at still mapped, where the kernel cannot map them.
uchar* MapRows(uchar* at, size_t had, size_t bytes);
void UnmapRows(uchar* at, size_t bytes);
// An image over rows mapped with MapRows, which unmaps them as it ends; null, the rows unmapped,
// where none can be made.
QImage ImageOverMappedRows(uchar* at, size_t bytes, int width, int height, qsizetype stride, QImage::Format format);

} // namespace Kaleon
