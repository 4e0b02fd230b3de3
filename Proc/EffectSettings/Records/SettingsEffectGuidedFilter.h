#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the guided filter: the window radius, the guide's depth and the
// regularisation eps.
// Note: the default depth is -1, not 0; a depth of 0 leaves the filter without effect.
class EFFECT_SETTINGS_EXPORT SettingsEffectGuidedFilter : public SettingsRecord<SettingsEffectGuidedFilter>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_GUIDED_FILTER";

    SettingsEffectGuidedFilter() = default;
    SettingsEffectGuidedFilter(std::int32_t radius, std::int32_t depth, double eps);
    SettingsEffectGuidedFilter(const SettingsEffectGuidedFilter&) = default;
    SettingsEffectGuidedFilter& operator=(const SettingsEffectGuidedFilter&) = default;
    ~SettingsEffectGuidedFilter() override;

    // Exact: a NaN eps makes a record unequal even to its copy.
    bool operator==(const SettingsEffectGuidedFilter& other) const
    {
        return m_radius == other.m_radius && m_depth == other.m_depth && m_eps == other.m_eps;
    }
    bool operator!=(const SettingsEffectGuidedFilter& other) const { return !(*this == other); }

    bool IsEmpty() const override { return m_radius == 0 || m_eps == 0.0 || m_depth == 0; }

    std::int32_t GetRadius() const { return m_radius; }
    void SetRadius(std::int32_t radius) { m_radius = radius; }
    std::int32_t GetDepth() const { return m_depth; }
    void SetDepth(std::int32_t depth) { m_depth = depth; }
    double GetEps() const { return m_eps; }
    void SetEps(double eps) { m_eps = eps; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectGuidedFilter>;

    std::int32_t m_radius = 10;
    std::int32_t m_depth = -1;
    double m_eps = 1e-5;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectGuidedFilter>
{
    using R = Proc::SettingsEffectGuidedFilter;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_radius), KALEON_FIELD(R, m_depth), KALEON_FIELD(R, m_eps));
};
