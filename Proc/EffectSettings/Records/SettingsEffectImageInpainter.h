#pragma once

#include "BaseSettingsNeural.h"
#include "EffectSettingsGlobal.h"

#include <string>

namespace Proc {

// Parameters of the neural image inpainter: the neural base options alone, with the
// neural value 1.
class EFFECT_SETTINGS_EXPORT SettingsEffectImageInpainter
    : public SettingsRecord<SettingsEffectImageInpainter, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_IMAGE_INPAINTER";

    SettingsEffectImageInpainter();
    SettingsEffectImageInpainter(const SettingsEffectImageInpainter&) = default;
    SettingsEffectImageInpainter& operator=(const SettingsEffectImageInpainter&) = default;
    ~SettingsEffectImageInpainter() override;

    bool operator==(const SettingsEffectImageInpainter& other) const { return BaseSettingsNeural::operator==(other); }
    bool operator!=(const SettingsEffectImageInpainter& other) const { return !(*this == other); }
};

} // namespace Proc

// The neural options are set by the engine, never saved or reached by name.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectImageInpainter>
{
    static constexpr auto kEntries = std::make_tuple();
};
