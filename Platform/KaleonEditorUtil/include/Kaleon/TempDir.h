#pragma once

#include "KaleonEditorUtilExport.h"

#include <QString>

#include <string>

namespace Core {

// The product's default folder for temporary files: the system's temporary folder plus the
// product id; no trailing separator. UTF-8.
KALEON_EDITOR_UTIL_EXPORT std::string GetProductTemporaryFilesDir(const std::string& productId);

} // namespace Core

namespace Kaleon {

// The path with one trailing "/" (a path that has one is returned as it is; "" gives "/").
KALEON_EDITOR_UTIL_EXPORT QString AddLastSeparator(const QString& path);

// The folder the user chose for temporary files (the application setting TEMP_DIR_PATH, taken
// as stored), or the product's default folder when none is stored. With withProductSuffix the
// folder the editor really writes into: AddTempDirPathProductIdSuffix of the former.
// The product id is the running application's customisation's; empty without one.
KALEON_EDITOR_UTIL_EXPORT QString GetTempDirPath(bool withProductSuffix);

// The folder inside a chosen folder that holds the product's temporary files.
KALEON_EDITOR_UTIL_EXPORT QString AddTempDirPathProductIdSuffix(const QString& path);

} // namespace Kaleon
