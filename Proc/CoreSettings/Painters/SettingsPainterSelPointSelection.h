#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Interfaces/IBlender.h"
#include "Interfaces/IBlenderSettingsSetter.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainter.h"
#include "Proc/SettingsEffectPointSegmentation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PhotoCore {

// The point-selection tool, adding or (as the eraser) removing: the points that mark the
// object and the background, the engine's last selection, a radius, a threshold, the eraser
// flag and a blend initializer (never saved).
class CORE_SETTINGS_EXPORT SettingsPainterSelPointSelection
    : public RegisteredPainter<SettingsPainterSelPointSelection, SettingsPainter>,
      public Blender::IBlenderSettingsSetter
{
public:
    // "typePaintSelPointSelection".
    static const std::string CLASS_ID;

    static constexpr std::int32_t DEFAULT_RADIUS = 75;
    static constexpr std::int32_t DEFAULT_THRESHOLD = 168;
    static constexpr std::int32_t DEFAULT_ERASER_THRESHOLD = 94;

    SettingsPainterSelPointSelection() = default;

    // A new eraser: the flag set, then Reset (threshold 94).
    static std::shared_ptr<SettingsPainterSelPointSelection> CreateEraser();

    const std::string& GetClassId() const override;
    // The base keys; "effect" always (a map with the non-empty point lists, a zero coordinate
    // left out); "radius" unless 75; "threshold" unless 168, also for the eraser; "isEraser"
    // when true; "LastSelection" when there is one: four bytes a value, least significant first.
    void Serialize(PropertyTree& tree) const override;
    // The base keys, then: absent "effect" empties all three lists, a present one replaces the
    // point lists it holds (an absent list empties, a non-list keeps); absent "radius",
    // "threshold" and "isEraser" give 75, 168 and false; a non-empty "LastSelection" replaces
    // the last selection (left-over bytes ignored), an empty or absent one keeps it.
    void Deserialize(const PropertyTree& tree) override;
    // Empties the three lists, radius 75, threshold 94 for the eraser and 168 otherwise.
    void Reset() override;

    // This object's own blend settings.
    Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() override;
    const Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() const override;
    const Blender::IBlender::Initializer& GetBlenderInitializer() const override;
    void SetBlenderInitializer(const Blender::IBlender::Initializer& initializer) override;

    const Proc::SettingsEffectPointSegmentation& GetSettings() const { return m_effect; }
    void SetSettings(Proc::SettingsEffectPointSegmentation settings) { m_effect = std::move(settings); }
    int GetRadius() const { return m_radius; }
    void SetRadius(int radius) { m_radius = radius; }
    int GetThreshold() const { return m_threshold; }
    void SetThreshold(int threshold) { m_threshold = threshold; }
    bool GetIsEraser() const { return m_isEraser; }
    // Leaves the threshold as it is; Reset moves it.
    void SetIsEraser(bool isEraser) { m_isEraser = isEraser; }

private:
    friend struct FieldTable<SettingsPainterSelPointSelection>;

    Proc::SettingsEffectPointSegmentation m_effect;
    std::int32_t m_radius = DEFAULT_RADIUS;
    std::int32_t m_threshold = DEFAULT_THRESHOLD;
    bool m_isEraser = false;
    Blender::IBlender::Initializer m_blenderInitializer;
};

} // namespace PhotoCore
