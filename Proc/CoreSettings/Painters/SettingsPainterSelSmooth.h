#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Interfaces/IBlender.h"
#include "Interfaces/IBlenderSettingsSetter.h"
#include "Painters/SettingsPainterSelBrushNonIndexed.h"
#include "Proc/Color.h"

namespace PhotoCore {

// The smoothing selection painter: opacity, a colour, an eraser flag and a blend initializer
// that is kept apart from the colour and never saved. It is what GetSelSmooth returns, and
// the painter that other painters embed. No class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterSelSmooth : public SettingsPainterSelBrushNonIndexed,
                                                      public Blender::IBlenderSettingsSetter
{
public:
    SettingsPainterSelSmooth() = default;

    // The keys of the opacity painter, then "color" unless it is 000000ff and "isEraser" when true.
    void Serialize(PropertyTree& tree) const override;
    // The keys of the opacity painter, then "color" and "isEraser" (absent: the defaults). A
    // bad colour text throws as ReadColorHex does; colour and flag then keep their values.
    void Deserialize(const PropertyTree& tree) override;

    // This object's own blend settings.
    Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() override;
    const Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() const override;
    // This object.
    SettingsPainterSelSmooth* GetSelSmooth() override;
    const SettingsPainterSelSmooth* GetSelSmooth() const override;

    const Blender::IBlender::Initializer& GetBlenderInitializer() const override;
    void SetBlenderInitializer(const Blender::IBlender::Initializer& initializer) override;

    const Proc::Color& GetColor() const { return m_color; }
    void SetColor(const Proc::Color& color) { m_color = color; }
    bool GetIsEraser() const { return m_isEraser; }
    void SetIsEraser(bool isEraser) { m_isEraser = isEraser; }

private:
    friend struct FieldTable<SettingsPainterSelSmooth>;

    Proc::Color m_color;
    bool m_isEraser = false;
    Blender::IBlender::Initializer m_blenderInitializer;
};

} // namespace PhotoCore
