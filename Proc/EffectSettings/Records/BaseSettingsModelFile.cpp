/*
 * Defines the model-file record's virtual destructor out of line.
 */
#include "BaseSettingsModelFile.h"

namespace Proc {

BaseSettingsModelFile::~BaseSettingsModelFile() = default;

} // namespace Proc
