#pragma once

#include <QSize>

namespace Kaleon {

// Why a decoder gave no picture.
struct DecodeRefusal
{
    enum Reason {
        // Given; or the decode was abandoned.
        None,
        Damaged,
        // More pixels than the window holds (WorkspaceWindow::MAX_PIXELS).
        TooLarge,
        // A JPEG's scans that visit each block more often than any encoder's progression.
        TooManyScans,
        // The memory of its picture could not be had.
        OutOfMemory,
    };
    Reason reason = None;
    // The size it declares, upright; known once its header was read.
    QSize size = {};
};

} // namespace Kaleon
