/*
 * Gives the tile stub its out-of-line defaulted destructor.
 */
#include "TileSettingsStub.h"

namespace PhotoCore {

TileSettingsStub::~TileSettingsStub() = default;

} // namespace PhotoCore
