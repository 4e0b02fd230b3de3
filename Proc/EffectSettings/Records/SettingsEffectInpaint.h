/*
 * Declares the inpaint record, which holds a lookup size as a double (default 0.0) and an integer
 * patch size (default 11). Equality is defined in the source file and applies a tolerance to the
 * lookup size. The record does not override IsEmpty. FieldTable lists both fields.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of patch-based inpainting.
class EFFECT_SETTINGS_EXPORT SettingsEffectInpaint : public SettingsRecord<SettingsEffectInpaint>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_INPAINT";

    SettingsEffectInpaint() = default;
    SettingsEffectInpaint(const SettingsEffectInpaint&) = default;
    SettingsEffectInpaint& operator=(const SettingsEffectInpaint&) = default;
    ~SettingsEffectInpaint() override;

    // Lookup sizes equal (an infinity too) or closer than 0.00001 are equal (a NaN never is);
    // patch sizes exactly.
    bool operator==(const SettingsEffectInpaint& other) const;
    bool operator!=(const SettingsEffectInpaint& other) const { return !(*this == other); }

    double GetLookupSize() const { return m_lookupSize; }
    void SetLookupSize(double lookupSize) { m_lookupSize = lookupSize; }
    std::int32_t GetPatchSize() const { return m_patchSize; }
    void SetPatchSize(std::int32_t patchSize) { m_patchSize = patchSize; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectInpaint>;

    double m_lookupSize = 0.0;
    // The setter does no range check, so a patch size of 0 or a negative one is stored as given.
    std::int32_t m_patchSize = 11;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectInpaint>
{
    using R = Proc::SettingsEffectInpaint;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_lookupSize), KALEON_FIELD(R, m_patchSize));
};
