#pragma once

#include "Util/MemoryBudget.h"

#include <QImage>
#include <QSize>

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

} // namespace Kaleon
