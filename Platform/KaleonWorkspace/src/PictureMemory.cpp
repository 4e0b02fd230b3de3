/*
 * Keeps the memory budget's account of picture pixels. It sizes pixel buffers, and it ties a
 * reservation to an image's pixels by wrapping them in an image whose cleanup function frees both.
 * It lets work that fills a share report progress and learn whether the process may still have the
 * rest. FillInBands drives a fill band by band through a FillWatch, which looks through
 * StillCoveredAt, where a test probe may watch. Rows can also live in anonymous mappings that grow
 * by mremap and are unmapped when the image over them ends.
 */
#include "PictureMemory_p.h"

#include <QColorSpace>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace Kaleon {

namespace {

// The image whose pixels a holding image points into, kept with its reservation until that image's
// last copy goes.
struct Held
{
    QImage image;
    Util::MemoryReservation memory;
};

void FreeHeld(void* held)
{
    delete static_cast<Held*>(held);
}

} // namespace

quint64 PictureBytes(const QSize& size, QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Each row is padded to a multiple of 32 bits: a width of 3 at 24 bits takes (72 + 31) / 32 *
    // 4 = 12 bytes.
    const quint64 bytesPerLine = (quint64(qMax(0, size.width())) * quint64(bits) + 31) / 32 * 4;
    return bytesPerLine * quint64(qMax(0, size.height()));
}

QImage HoldingMemory(QImage image, Util::MemoryReservation memory)
{
    if (image.isNull() || !memory)
        return image;
    const quint64 bytes = quint64(image.sizeInBytes());
    // The reservation is cut to exactly the pixels' bytes, then all of them are counted as
    // allocated.
    memory.ShrinkTo(bytes);
    memory.SetAllocated(bytes);
    auto* held = new Held{std::move(image), std::move(memory)};
    const QImage& pixels = held->image;
    // Over the held image's own pixels: writing to them writes to its only copy.
    QImage holding(held->image.bits(), pixels.width(), pixels.height(), int(pixels.bytesPerLine()), pixels.format(),
                   FreeHeld, held);
    // Where no wrapping image can be made, the held copy and its reservation are given back at
    // once.
    if (holding.isNull()) {
        FreeHeld(held);
        return {};
    }
    // An image made over raw bits has none of the original's metadata, so each piece of it is
    // copied.
    holding.setColorTable(pixels.colorTable());
    holding.setColorSpace(pixels.colorSpace());
    holding.setDotsPerMeterX(pixels.dotsPerMeterX());
    holding.setDotsPerMeterY(pixels.dotsPerMeterY());
    holding.setOffset(pixels.offset());
    holding.setDevicePixelRatio(pixels.devicePixelRatio());
    for (const QString& key : pixels.textKeys())
        holding.setText(key, pixels.text(key));
    return holding;
}

namespace {

std::atomic<void (*)(quint64, quint64)> s_fillProbe{nullptr};

} // namespace

bool StillCoveredAt(Util::MemoryReservation& memory, quint64 filled)
{
    if (auto* probe = s_fillProbe.load(std::memory_order_relaxed))
        probe(filled, memory.Bytes());
    memory.SetAllocated(filled);
    return memory.StillCovered();
}

void SetFillProbeForTesting(void (*probe)(quint64 filled, quint64 share))
{
    s_fillProbe = probe;
}

bool FillWatch::Filled(int rows)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_rows += rows;
    const quint64 filled = m_before + quint64(m_rows) * quint64(m_bytesPerLine);
    // A look happens only once another FILL_STEP is filled since the last one. Once a look fails,
    // m_covered stays false and no further look is taken.
    if (m_covered && filled >= m_filledAtLook + FILL_STEP) {
        m_filledAtLook = filled;
        m_covered = StillCoveredAt(m_memory, filled);
    }
    return m_covered;
}

bool FillInBands(const QImage& target, FillWatch& watch, const std::function<void(int first, int end)>& fill,
                 const std::function<bool()>& stopped)
{
    // Rows per band: with 16000 bytes a line, 4 MiB / 16000 gives 262 rows, and at least 1 row for
    // a wider line.
    const int band = int(std::max<qsizetype>(1, qsizetype(FILL_STEP) / std::max<qsizetype>(1, target.bytesPerLine())));
    for (int first = 0; first < target.height(); first += band) {
        if (stopped && stopped())
            return false;
        const int end = std::min(target.height(), first + band);
        fill(first, end);
        if (!watch.Filled(end - first))
            return false;
    }
    return true;
}

uchar* MapRows(uchar* at, size_t had, size_t bytes)
{
    constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    // MAP_NORESERVE leaves pages unreserved until rows are written to them.
    void* mapped = at == nullptr ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, kFlags, -1, 0)
                                 : ::mremap(at, had, bytes, MREMAP_MAYMOVE);
    return mapped == MAP_FAILED ? nullptr : static_cast<uchar*>(mapped);
}

void UnmapRows(uchar* at, size_t bytes)
{
    if (at != nullptr)
        ::munmap(at, bytes);
}

namespace {

struct MappedRows
{
    uchar* at;
    size_t bytes;
};

void UnmapMapped(void* rows)
{
    auto* mapped = static_cast<MappedRows*>(rows);
    UnmapRows(mapped->at, mapped->bytes);
    delete mapped;
}

} // namespace

QImage ImageOverMappedRows(uchar* at, size_t bytes, int width, int height, qsizetype stride, QImage::Format format)
{
    auto* mapped = new MappedRows{at, bytes};
    QImage image(at, width, height, stride, format, UnmapMapped, mapped);
    // A null image never calls its cleanup, so the rows are unmapped here.
    if (image.isNull())
        UnmapMapped(mapped);
    return image;
}

} // namespace Kaleon
