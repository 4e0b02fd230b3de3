#pragma once

#include "Kaleon/PictureReadAhead.h"
#include "PictureFile_p.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <optional>

namespace Kaleon {

// The process's read-ahead, taken out of it: the first open takes it, whatever its file, so that
// a later open neither waits for it nor uses it. Null when there is none. GUI thread; never waits.
std::shared_ptr<PictureReadAhead::Slot> TakePictureReadAhead();

// What readAhead (may be null) read for path (bytes, as the file system has it) once its worker is
// done and it stands for the file; then readAhead is let go, used or not. Empty, readAhead kept,
// while the worker is not done. Never waits. GUI thread.
std::optional<PictureFile> TakeDonePictureReadAhead(std::shared_ptr<PictureReadAhead::Slot>& readAhead,
                                                    const QByteArray& path);

// The picture at path (bytes, as the file system has it): what readAhead (may be null) read, when
// it stands for the file, else read now. Waits for the read-ahead's worker while it reads the
// same file. Once abandoned (when given) becomes true, stops as ReadPictureFile does and lets the
// read-ahead's worker stop too. Any thread.
PictureFile ReadPictureFile(const QByteArray& path, const std::shared_ptr<PictureReadAhead::Slot>& readAhead,
                            const std::atomic<bool>* abandoned);

} // namespace Kaleon
