#pragma once

#include "Proc/Color.h"
#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the vignette filter: a form, how it fades and keeps its aspect, its centre and
// radii, and the colour and intensity it fades to.
class PROC_SETTINGS_EXPORT SettingsEffectVignetteFilter : public SettingsRecord<SettingsEffectVignetteFilter>
{
public:
    enum Form : std::int32_t { enForm1 = 0, enForm2 = 1, enForm3 = 2, enForm4 = 3, enForm5 = 4, enForm6 = 5 };
    enum Smooth : std::int32_t { enLin = 0, enCos = 1 };
    enum Aspect : std::int32_t { enEql = 0, enOgn = 1 };

    static const std::string CLASS_ID;

    SettingsEffectVignetteFilter() = default;
    SettingsEffectVignetteFilter(const SettingsEffectVignetteFilter&) = default;
    SettingsEffectVignetteFilter& operator=(const SettingsEffectVignetteFilter&) = default;
    ~SettingsEffectVignetteFilter() override;

    bool operator==(const SettingsEffectVignetteFilter& other) const;
    bool operator!=(const SettingsEffectVignetteFilter& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping, no check that an enumeration holds a named value.
    Form GetForm() const { return m_form; }
    void SetForm(Form form) { m_form = form; }
    Smooth GetSmooth() const { return m_smooth; }
    void SetSmooth(Smooth smooth) { m_smooth = smooth; }
    Aspect GetAspect() const { return m_aspect; }
    void SetAspect(Aspect aspect) { m_aspect = aspect; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    double GetX0() const { return m_x0; }
    void SetX0(double x0) { m_x0 = x0; }
    double GetY0() const { return m_y0; }
    void SetY0(double y0) { m_y0 = y0; }
    double GetRInternal() const { return m_RInternal; }
    void SetRInternal(double radius) { m_RInternal = radius; }
    double GetRExternal() const { return m_RExternal; }
    void SetRExternal(double radius) { m_RExternal = radius; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

private:
    Form m_form = enForm2;
    Smooth m_smooth = enCos;
    Aspect m_aspect = enEql;
    Color m_color;
    double m_x0 = 0.5;
    double m_y0 = 0.5;
    double m_RInternal = 0.25;
    double m_RExternal = 0.75;
    float m_intensity = 0.5f;
};

} // namespace Proc
