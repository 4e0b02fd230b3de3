/*
 * Defines the face thinning record's outline constructor, which moves the outline in, and its
 * defaulted destructor.
 */
#include "SettingsEffectFaceThinning.h"

#include <utility>

namespace Proc {

SettingsEffectFaceThinning::SettingsEffectFaceThinning(FaceOutline faceOutline)
    : m_faceOutline(std::move(faceOutline))
{
}

SettingsEffectFaceThinning::~SettingsEffectFaceThinning() = default;

} // namespace Proc
