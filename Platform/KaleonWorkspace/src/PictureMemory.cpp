#include "PictureMemory_p.h"

#include <QColorSpace>

#include <utility>

namespace Kaleon {

namespace {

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
    const quint64 bytesPerLine = (quint64(qMax(0, size.width())) * quint64(bits) + 31) / 32 * 4;
    return bytesPerLine * quint64(qMax(0, size.height()));
}

QImage HoldingMemory(QImage image, Util::MemoryReservation memory)
{
    if (image.isNull() || !memory)
        return image;
    const quint64 bytes = quint64(image.sizeInBytes());
    memory.ShrinkTo(bytes);
    memory.SetAllocated(bytes);
    auto* held = new Held{std::move(image), std::move(memory)};
    const QImage& pixels = held->image;
    // Over the held image's own pixels: writing to them writes to its only copy.
    QImage holding(held->image.bits(), pixels.width(), pixels.height(), int(pixels.bytesPerLine()), pixels.format(),
                   FreeHeld, held);
    if (holding.isNull()) {
        FreeHeld(held);
        return {};
    }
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

} // namespace Kaleon
