#pragma once

#include "Kaleon/PictureReadAhead.h"
#include "PictureFile_p.h"

#include <QByteArray>

#include <atomic>
#include <memory>

namespace Kaleon {

// The process's read-ahead, taken out of it: the first open takes it, whatever its file, so that
// a later open neither waits for it nor uses it. Null when there is none. GUI thread; never waits.
std::shared_ptr<PictureReadAhead::Slot> TakePictureReadAhead();

// The picture at path (bytes, as the file system has it): what readAhead (may be null) read, when
// it stands for the file, else read now. Waits for the read-ahead's worker while it reads the
// same file. Once abandoned (when given) becomes true, stops as ReadPictureFile does and lets the
// read-ahead's worker stop too. Any thread.
PictureFile ReadPictureFile(const QByteArray& path, const std::shared_ptr<PictureReadAhead::Slot>& readAhead,
                            const std::atomic<bool>* abandoned);

} // namespace Kaleon
