/*
 * Declares the effect package record, the name table for its size optimisation and the field table
 * that saves it. The record holds two ordered lists of shared, const effect wrappers, plus the
 * settings for blending them through a shape mask. Private helpers choose a list by a background
 * flag, so each foreground and background pair of methods shares one body. The field table lists
 * all eight members, so the swap flag and the background index are saved and loaded even though
 * equality ignores them.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "IEffectSettings.h"
#include "Proc/Settings.h"
#include "Proc/SettingsEffectShapeMask.h"
#include "ShapeMaskFields.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

// An effect package: foreground and background effects blended through a shape mask.
// Copies share the nested effects; nothing here clones or edits one.
class EFFECT_SETTINGS_EXPORT SettingsEffectMaskBlender : public Proc::SettingsRecord<SettingsEffectMaskBlender>
{
public:
    enum SizeOptimization : std::int32_t { None = 0, Foreground = 1, Background = 2 };

    using EffectList = std::vector<std::shared_ptr<const IEffectSettings>>;

    inline static const std::string CLASS_ID = "EffectsPackageOneInputWithBrush";

    SettingsEffectMaskBlender();
    SettingsEffectMaskBlender(const SettingsEffectMaskBlender& other);
    SettingsEffectMaskBlender& operator=(const SettingsEffectMaskBlender& other);
    ~SettingsEffectMaskBlender() override;

    // Empty when every nested effect's record is empty (an empty entry applies nothing),
    // otherwise when the blending strength is 255.
    bool IsEmpty() const override;

    // Ignores the frame swap flag and the background frame index.
    bool operator==(const SettingsEffectMaskBlender& other) const;
    bool operator!=(const SettingsEffectMaskBlender& other) const { return !(*this == other); }
    // These are public so that parts can be compared alone; operator== combines all three with the
    // scalar checks.
    bool IsAlphaEqual(const SettingsEffectMaskBlender& other) const;
    bool IsFgEffectsEqual(const SettingsEffectMaskBlender& other) const;
    bool IsBgEffectsEqual(const SettingsEffectMaskBlender& other) const;

    // These return references into the record, so a later Set or Erase call changes what a held
    // reference sees.
    const EffectList& GetForegroundEffects() const { return m_foregroundEffects; }
    const EffectList& GetBackgroundEffects() const { return m_backgroundEffects; }
    // The first entry whose record has classId, or an empty pointer.
    std::shared_ptr<const IEffectSettings> GetForegroundEffect(const std::string& classId) const;
    std::shared_ptr<const IEffectSettings> GetBackgroundEffect(const std::string& classId) const;
    // Replaces the first entry of the effect's class in place, else appends. An empty effect
    // throws std::logic_error.
    void SetForegroundEffect(const std::shared_ptr<const IEffectSettings>& effect);
    void SetBackgroundEffect(const std::shared_ptr<const IEffectSettings>& effect);
    void SetForegroundEffects(const EffectList& effects);
    void SetBackgroundEffects(const EffectList& effects);
    // Removes the first entry of that class; false when there is none.
    bool EraseForegroundEffect(const std::string& classId);
    bool EraseBackgroundEffect(const std::string& classId);

    SizeOptimization GetOptimizationMode() const { return m_optimizationMode; }
    void SetOptimizationMode(SizeOptimization mode) { m_optimizationMode = mode; }
    const Proc::SettingsEffectShapeMask& GetAlpha() const { return m_alpha; }
    void SetAlpha(const Proc::SettingsEffectShapeMask& alpha) { m_alpha = alpha; }
    bool GetUseExternalMask() const { return m_useExternalMask; }
    void SetUseExternalMask(bool use) { m_useExternalMask = use; }
    int GetBlendingStrength() const { return m_blendingStrength; }
    void SetBlendingStrength(int strength) { m_blendingStrength = strength; }
    bool GetSwapFramesIfMaskFound() const { return m_swapFramesIfMaskFound; }
    void SetSwapFramesIfMaskFound(bool swap) { m_swapFramesIfMaskFound = swap; }
    unsigned int GetBackgroundFrameIndex() const { return m_backgroundIndex; }
    void SetBackgroundFrameIndex(unsigned int index) { m_backgroundIndex = index; }

private:
    friend struct FieldTable<SettingsEffectMaskBlender>;

    // This is reachable only from non-const members; true selects the background list and false
    // the foreground list.
    EffectList& List(bool background) { return background ? m_backgroundEffects : m_foregroundEffects; }
    void SetEffectImpl(const std::shared_ptr<const IEffectSettings>& effect, bool background);
    void SetEffectsImpl(const EffectList& effects, bool background);
    bool EraseEffectImpl(const std::string& classId, bool background);

    // Entries may be null after a load. Searching and emptiness checks treat a null entry as
    // matching nothing and applying nothing.
    EffectList m_foregroundEffects;
    EffectList m_backgroundEffects;
    // None is also what an unknown saved name loads as.
    SizeOptimization m_optimizationMode = None;
    Proc::SettingsEffectShapeMask m_alpha;
    bool m_useExternalMask = false;
    // It starts at 0, so a new package holding an effect is not empty; only 255 makes it empty.
    std::int32_t m_blendingStrength = 0;
    bool m_swapFramesIfMaskFound = false;
    // It starts at the largest 32-bit value; no method in this record reads it beyond its getter.
    std::uint32_t m_backgroundIndex = 0xFFFFFFFF;
};

template <>
struct EnumNames<SettingsEffectMaskBlender::SizeOptimization>
{
    using E = SettingsEffectMaskBlender::SizeOptimization;
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {SettingsEffectMaskBlender::None, "None"},
        {SettingsEffectMaskBlender::Foreground, "Foreground"},
        {SettingsEffectMaskBlender::Background, "Background"},
    }};
    // An unknown name, for example "Both", loads as None.
    static constexpr E kFallback = SettingsEffectMaskBlender::None;
};

template <>
struct FieldTable<SettingsEffectMaskBlender>
{
    using R = SettingsEffectMaskBlender;
    // All eight members are saved, in this order, the two effect lists first; the order is also
    // the read order.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_foregroundEffects), KALEON_FIELD(R, m_backgroundEffects), KALEON_FIELD(R, m_optimizationMode),
        KALEON_FIELD(R, m_alpha), KALEON_FIELD(R, m_useExternalMask), KALEON_FIELD(R, m_blendingStrength),
        KALEON_FIELD(R, m_swapFramesIfMaskFound), KALEON_FIELD(R, m_backgroundIndex));
};

} // namespace PhotoCore
