/*
 * Equality for the segmentation record: the base model-file comparison runs first, then seven
 * parameters in turn, and && stops at the first mismatch.
 */
#include "SettingsEffectSegmentation.h"

namespace Proc {

SettingsEffectSegmentation::~SettingsEffectSegmentation() = default;

bool SettingsEffectSegmentation::operator==(const SettingsEffectSegmentation& other) const
{
    return BaseSettingsModelFile::operator==(other) && m_algorithm == other.m_algorithm
        && m_foreground == other.m_foreground && m_background == other.m_background && m_alpha == other.m_alpha
        && m_smooth == other.m_smooth && m_keepSelection == other.m_keepSelection
        && m_showProgress == other.m_showProgress;
}

} // namespace Proc
