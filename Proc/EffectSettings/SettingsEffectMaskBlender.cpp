/*
 * Implements the effect package record: two ordered lists of shared effect wrappers, one
 * foreground and one background, together with mask and blending values. Setting one effect keys
 * on its class id and replaces the first matching entry, or appends it. Setting a whole list
 * replaces that list, and erasing removes the first match. Emptiness and equality are judged
 * through the nested wrappers' records and through the shared helpers on IEffectSettings.
 */
#include "SettingsEffectMaskBlender.h"

#include <algorithm>
#include <stdexcept>

namespace PhotoCore {

namespace {

bool IsEntryOf(const std::shared_ptr<const IEffectSettings>& entry, const std::string& classId)
{
    // Lists read from a tree may hold empty entries; they belong to no class.
    return entry && entry->GetEffectSettings().GetClassId() == classId;
}

// A null entry counts as applying nothing, so lists read with gaps can still leave the package
// empty.
bool AppliesNothing(const std::shared_ptr<const IEffectSettings>& entry)
{
    return !entry || entry->GetEffectSettings().IsEmpty();
}

} // namespace

// A new package's mask starts with foreground 0 and background 255; IsAlphaEqual compares these
// like any other mask values.
SettingsEffectMaskBlender::SettingsEffectMaskBlender()
{
    m_alpha.SetForeground(0);
    m_alpha.SetBackground(255);
}

SettingsEffectMaskBlender::SettingsEffectMaskBlender(const SettingsEffectMaskBlender& other) = default;

// Member by member; a vector assigned to itself keeps its entries.
SettingsEffectMaskBlender& SettingsEffectMaskBlender::operator=(const SettingsEffectMaskBlender& other) = default;

SettingsEffectMaskBlender::~SettingsEffectMaskBlender() = default;

bool SettingsEffectMaskBlender::IsEmpty() const
{
    // This test comes first, so a package whose lists are both empty, or hold only empty entries,
    // is empty whatever its strength; for example, no effects with strength 0 gives true.
    if (std::all_of(m_backgroundEffects.begin(), m_backgroundEffects.end(), AppliesNothing)
        && std::all_of(m_foregroundEffects.begin(), m_foregroundEffects.end(), AppliesNothing))
        return true;
    // Once any entry applies something, only strength 255 counts as empty; the default of 0 does
    // not.
    return m_blendingStrength == 255;
}

bool SettingsEffectMaskBlender::operator==(const SettingsEffectMaskBlender& other) const
{
    // The mask and the scalar members are compared before the two lists, and each list is compared
    // through IEffectSettings::Equal.
    return IsAlphaEqual(other) && m_useExternalMask == other.m_useExternalMask
        && m_optimizationMode == other.m_optimizationMode && m_blendingStrength == other.m_blendingStrength
        && IsBgEffectsEqual(other) && IsFgEffectsEqual(other);
}

bool SettingsEffectMaskBlender::IsAlphaEqual(const SettingsEffectMaskBlender& other) const
{
    return m_alpha == other.m_alpha;
}

bool SettingsEffectMaskBlender::IsFgEffectsEqual(const SettingsEffectMaskBlender& other) const
{
    return IEffectSettings::Equal(m_foregroundEffects, other.m_foregroundEffects);
}

bool SettingsEffectMaskBlender::IsBgEffectsEqual(const SettingsEffectMaskBlender& other) const
{
    return IEffectSettings::Equal(m_backgroundEffects, other.m_backgroundEffects);
}

std::shared_ptr<const IEffectSettings> SettingsEffectMaskBlender::GetForegroundEffect(const std::string& classId) const
{
    return IEffectSettings::Find(m_foregroundEffects, classId);
}

std::shared_ptr<const IEffectSettings> SettingsEffectMaskBlender::GetBackgroundEffect(const std::string& classId) const
{
    return IEffectSettings::Find(m_backgroundEffects, classId);
}

void SettingsEffectMaskBlender::SetForegroundEffect(const std::shared_ptr<const IEffectSettings>& effect)
{
    SetEffectImpl(effect, false);
}

void SettingsEffectMaskBlender::SetBackgroundEffect(const std::shared_ptr<const IEffectSettings>& effect)
{
    SetEffectImpl(effect, true);
}

void SettingsEffectMaskBlender::SetForegroundEffects(const EffectList& effects)
{
    SetEffectsImpl(effects, false);
}

void SettingsEffectMaskBlender::SetBackgroundEffects(const EffectList& effects)
{
    SetEffectsImpl(effects, true);
}

bool SettingsEffectMaskBlender::EraseForegroundEffect(const std::string& classId)
{
    return EraseEffectImpl(classId, false);
}

bool SettingsEffectMaskBlender::EraseBackgroundEffect(const std::string& classId)
{
    return EraseEffectImpl(classId, true);
}

void SettingsEffectMaskBlender::SetEffectImpl(const std::shared_ptr<const IEffectSettings>& effect, bool background)
{
    // The check comes before either list is touched, so the throw leaves both lists as they were.
    if (!effect)
        throw std::logic_error("SettingsEffectMaskBlender: an empty effect cannot be set");
    EffectList& list = List(background);
    // The key is the new effect's own class id; entries answer through their records.
    const std::string& classId = effect->GetClassId();
    // Null entries never match. With two entries of one class, only the first is replaced; for
    // example, [A, B, A] set with a new A becomes [A', B, A].
    const auto match = std::find_if(list.begin(), list.end(),
                                    [&](const auto& entry) { return IsEntryOf(entry, classId); });
    if (match != list.end())
        *match = effect;
    else
        list.push_back(effect);
}

void SettingsEffectMaskBlender::SetEffectsImpl(const EffectList& effects, bool background)
{
    EffectList& list = List(background);
    // Passing back the list got from GetForegroundEffects or GetBackgroundEffects skips the copy;
    // the other side's list is copied as usual.
    if (&effects != &list)
        list = effects;
}

bool SettingsEffectMaskBlender::EraseEffectImpl(const std::string& classId, bool background)
{
    EffectList& list = List(background);
    const auto match = std::find_if(list.begin(), list.end(),
                                    [&](const auto& entry) { return IsEntryOf(entry, classId); });
    // Only the first match goes, so two entries of one class need two calls to remove both.
    if (match == list.end())
        return false;
    list.erase(match);
    return true;
}

} // namespace PhotoCore
