/*
 * Holds the bokeh blur's eight parameters as a settings record: a text for the bokeh and seven
 * doubles. The setters store values as given. Equality needs all eight equal, comparing the string
 * by content and the doubles exactly. IsEmpty looks at only three of them, so gains and thresholds
 * alone never make a record non-empty. The FieldTable specialisation lists all eight in
 * declaration order and reaches them through the friend declaration.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the bokeh blur: the bokeh shape's text, its size, and the gains and thresholds
// that pick the highlights it spreads.
class EFFECT_SETTINGS_EXPORT SettingsEffectBlurBokeh : public SettingsRecord<SettingsEffectBlurBokeh>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_BLUR_BOKEH";

    SettingsEffectBlurBokeh() = default;
    SettingsEffectBlurBokeh(const SettingsEffectBlurBokeh&) = default;
    SettingsEffectBlurBokeh& operator=(const SettingsEffectBlurBokeh&) = default;
    ~SettingsEffectBlurBokeh() override;

    // Exact: a NaN member makes a record unequal even to its copy.
    bool operator==(const SettingsEffectBlurBokeh& other) const
    {
        return m_bokeh == other.m_bokeh && m_size == other.m_size && m_bokehGain == other.m_bokehGain
            && m_imageGain == other.m_imageGain && m_strength == other.m_strength && m_threshold == other.m_threshold
            && m_bokehThreshold == other.m_bokehThreshold && m_imageThreshold == other.m_imageThreshold;
    }
    bool operator!=(const SettingsEffectBlurBokeh& other) const { return !(*this == other); }

    // Without a bokeh, a size or a strength nothing is spread, so the default is empty.
    bool IsEmpty() const override { return m_bokeh.empty() || m_size == 0.0 || m_strength == 0.0; }

    // Returns a reference to the stored text. It stays valid only while the record lives and until
    // the next SetBokeh or assignment.
    const std::string& GetBokeh() const { return m_bokeh; }
    void SetBokeh(const std::string& bokeh) { m_bokeh = bokeh; }
    double GetSize() const { return m_size; }
    void SetSize(double size) { m_size = size; }
    double GetBokehGain() const { return m_bokehGain; }
    void SetBokehGain(double gain) { m_bokehGain = gain; }
    double GetImageGain() const { return m_imageGain; }
    void SetImageGain(double gain) { m_imageGain = gain; }
    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }
    double GetThreshold() const { return m_threshold; }
    void SetThreshold(double threshold) { m_threshold = threshold; }
    double GetBokehThreshold() const { return m_bokehThreshold; }
    void SetBokehThreshold(double threshold) { m_bokehThreshold = threshold; }
    double GetImageThreshold() const { return m_imageThreshold; }
    void SetImageThreshold(double threshold) { m_imageThreshold = threshold; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectBlurBokeh>;

    // Starts as an empty string, which on its own makes a fresh record empty.
    std::string m_bokeh;
    double m_size = 0.05;
    // The gains and thresholds have non-zero defaults but play no part in IsEmpty.
    double m_bokehGain = 5.0;
    double m_imageGain = 5.0;
    // Zero by default, so a record stays empty even after a bokeh is set. For example, a bokeh of
    // "x" with size 0.05 and strength 0.0 still gives IsEmpty true.
    double m_strength = 0.0;
    double m_threshold = 0.5;
    double m_bokehThreshold = 0.75;
    double m_imageThreshold = 0.75;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectBlurBokeh>
{
    using R = Proc::SettingsEffectBlurBokeh;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_bokeh), KALEON_FIELD(R, m_size), KALEON_FIELD(R, m_bokehGain), KALEON_FIELD(R, m_imageGain),
        KALEON_FIELD(R, m_strength), KALEON_FIELD(R, m_threshold), KALEON_FIELD(R, m_bokehThreshold),
        KALEON_FIELD(R, m_imageThreshold));
};
