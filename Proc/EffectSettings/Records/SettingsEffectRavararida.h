/*
 * Declares a record holding a model name, a 64-bit flag, a working size and three denoise values,
 * plus a model suffix fixed at ".t7" with no setter. An empty model name or a working size of 0
 * makes the record empty, and since the name starts empty, a new record stays empty until a name
 * is set. Equality checks the name, the 64-bit flag and the working size only, so records that
 * differ only in denoising compare equal. FieldTable lists six fields and leaves out the suffix.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the style transfer: the style model, the working size and the denoising
// applied to the result.
class EFFECT_SETTINGS_EXPORT SettingsEffectRavararida : public SettingsRecord<SettingsEffectRavararida>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_RAVARARIDA";

    SettingsEffectRavararida() = default;
    SettingsEffectRavararida(const SettingsEffectRavararida&) = default;
    SettingsEffectRavararida& operator=(const SettingsEffectRavararida&) = default;
    ~SettingsEffectRavararida() override;

    // The model and the working size only: the denoising does not make another style.
    bool operator==(const SettingsEffectRavararida& other) const
    {
        return m_modelName == other.m_modelName && m_model64Bit == other.m_model64Bit
            && m_workingSize == other.m_workingSize;
    }
    bool operator!=(const SettingsEffectRavararida& other) const { return !(*this == other); }

    // No model, or nothing to work on.
    bool IsEmpty() const override { return m_modelName.empty() || m_workingSize == 0; }

    const std::string& GetModelName() const { return m_modelName; }
    // The name is stored as given, so setting an empty string makes the record empty again.
    void SetModelName(const std::string& name) { m_modelName = name; }
    // The model file's suffix; never saved.
    const std::string& GetModelSuffix() const { return m_modelSuffix; }
    bool GetModel64Bit() const { return m_model64Bit; }
    void SetModel64Bit(bool model64Bit) { m_model64Bit = model64Bit; }
    std::int32_t GetWorkingSize() const { return m_workingSize; }
    // Only a size of 0 makes the record empty; negative sizes count as non-empty.
    void SetWorkingSize(std::int32_t size) { m_workingSize = size; }
    std::int32_t GetDenoiseChroma() const { return m_denoiseChroma; }
    void SetDenoiseChroma(std::int32_t chroma) { m_denoiseChroma = chroma; }
    double GetDenoiseBlurRadius() const { return m_denoiseBlurRadius; }
    void SetDenoiseBlurRadius(double radius) { m_denoiseBlurRadius = radius; }
    std::int32_t GetDenoiseBlurSigma() const { return m_denoiseBlurSigma; }
    void SetDenoiseBlurSigma(std::int32_t sigma) { m_denoiseBlurSigma = sigma; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectRavararida>;

    std::string m_modelName;
    // Only GetModelSuffix reads this field, and nothing shown changes it from ".t7".
    std::string m_modelSuffix = ".t7";
    bool m_model64Bit = true;
    std::int32_t m_workingSize = 768;
    std::int32_t m_denoiseChroma = 30;
    double m_denoiseBlurRadius = 5.0;
    std::int32_t m_denoiseBlurSigma = 10;
};

} // namespace Proc

// The suffix has no key.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectRavararida>
{
    using R = Proc::SettingsEffectRavararida;
    // The three denoise fields are listed even though equality ignores them.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_modelName), KALEON_FIELD(R, m_model64Bit), KALEON_FIELD(R, m_workingSize),
        KALEON_FIELD(R, m_denoiseChroma), KALEON_FIELD(R, m_denoiseBlurRadius), KALEON_FIELD(R, m_denoiseBlurSigma));
};
