/*
 * Declares the neural effect records, each a SettingsRecord over a base. Eight build directly on
 * BaseSettingsNeural. The denoiser, enhancer and luma upscaler build on the generic processor
 * record instead, so they also carry its four integer values. Most records add only a CLASS_ID.
 * The adjuster and the aligner add public fields that their FieldTable specialisations list, the
 * auto retoucher adds a list of faces, and the colorizer changes its starting neural value.
 */
#pragma once

// The parameter records of the neural effects. Whatever they add, each compares only the
// neural options of its base (model file, four flags, value): the rest are working values
// of the engine. Each is a type of its own, so IsEqualTo refuses another effect's record.

#include "BaseSettingsNeural.h"
#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Face.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Proc {

// The options of the engine's generic neural processor, shared by three effects.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepNeuralProcessor
    : public SettingsRecord<SettingsEffectDeepNeuralProcessor, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_NEURAL_PROCESSOR";

    SettingsEffectDeepNeuralProcessor() = default;
    SettingsEffectDeepNeuralProcessor(const SettingsEffectDeepNeuralProcessor&) = default;
    SettingsEffectDeepNeuralProcessor& operator=(const SettingsEffectDeepNeuralProcessor&) = default;
    ~SettingsEffectDeepNeuralProcessor() override;

    // Plain accessors with no range check: a negative value such as -1, the second value's
    // default, is stored as given.
    std::int32_t GetProcessorValue1() const { return m_processorValue1; }
    void SetProcessorValue1(std::int32_t value) { m_processorValue1 = value; }
    std::int32_t GetProcessorValue2() const { return m_processorValue2; }
    void SetProcessorValue2(std::int32_t value) { m_processorValue2 = value; }
    std::int32_t GetProcessorValue3() const { return m_processorValue3; }
    void SetProcessorValue3(std::int32_t value) { m_processorValue3 = value; }
    std::int32_t GetProcessorValue4() const { return m_processorValue4; }
    void SetProcessorValue4(std::int32_t value) { m_processorValue4 = value; }

private:
    // The defaults are 3, -1, 3072 and 3072. The denoiser, enhancer and luma upscaler keep them,
    // since their default constructors add nothing.
    std::int32_t m_processorValue1 = 3;
    std::int32_t m_processorValue2 = -1;
    std::int32_t m_processorValue3 = 3072;
    std::int32_t m_processorValue4 = 3072;
};

// Six integer adjustments, all zero by default, kept public with no accessors. The FieldTable
// specialisation below lists all six in declaration order.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepAdjuster
    : public SettingsRecord<SettingsEffectDeepAdjuster, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_ADJUSTER";

    SettingsEffectDeepAdjuster() = default;
    SettingsEffectDeepAdjuster(const SettingsEffectDeepAdjuster&) = default;
    SettingsEffectDeepAdjuster& operator=(const SettingsEffectDeepAdjuster&) = default;
    ~SettingsEffectDeepAdjuster() override;

    // These are public fields, so any code holding the record can change them directly, with no
    // setter to check the values.
    std::int32_t m_brightness = 0;
    std::int32_t m_contrast = 0;
    std::int32_t m_vibrance = 0;
    std::int32_t m_exposure = 0;
    std::int32_t m_shadows = 0;
    // Spelt so in stored files.
    std::int32_t m_hightlights = 0;
};

// Adds a double angle and a detection flag, both public and both listed in its FieldTable
// specialisation, angle first.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepAligner
    : public SettingsRecord<SettingsEffectDeepAligner, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_ALIGNER";

    SettingsEffectDeepAligner() = default;
    SettingsEffectDeepAligner(const SettingsEffectDeepAligner&) = default;
    SettingsEffectDeepAligner& operator=(const SettingsEffectDeepAligner&) = default;
    ~SettingsEffectDeepAligner() override;

    double m_angle = 0.0;
    bool m_horizonDetected = false;
};

// Built directly on BaseSettingsNeural, not on the processor record, so it carries none of the
// four processor values.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepAutoRetoucher
    : public SettingsRecord<SettingsEffectDeepAutoRetoucher, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_AUTO_RETOUCHER";

    SettingsEffectDeepAutoRetoucher() = default;
    SettingsEffectDeepAutoRetoucher(const SettingsEffectDeepAutoRetoucher&) = default;
    SettingsEffectDeepAutoRetoucher& operator=(const SettingsEffectDeepAutoRetoucher&) = default;
    ~SettingsEffectDeepAutoRetoucher() override;

    // Found by the engine: copied with the record, never compared or saved.
    std::vector<Face> m_faces;
};

// The only record here with its own default constructor, which is defined in the source file.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepColorizer
    : public SettingsRecord<SettingsEffectDeepColorizer, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_COLORIZER";

    // The neural value starts at 1.
    SettingsEffectDeepColorizer();
    SettingsEffectDeepColorizer(const SettingsEffectDeepColorizer&) = default;
    SettingsEffectDeepColorizer& operator=(const SettingsEffectDeepColorizer&) = default;
    ~SettingsEffectDeepColorizer() override;
};

// Inherits the processor record's four values and their defaults and adds no members. Its own
// CLASS_ID and type set it apart.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepDenoiser
    : public SettingsRecord<SettingsEffectDeepDenoiser, SettingsEffectDeepNeuralProcessor>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_DENOISER";

    SettingsEffectDeepDenoiser() = default;
    SettingsEffectDeepDenoiser(const SettingsEffectDeepDenoiser&) = default;
    SettingsEffectDeepDenoiser& operator=(const SettingsEffectDeepDenoiser&) = default;
    ~SettingsEffectDeepDenoiser() override;
};

// Same shape as the denoiser: the processor's four values, its own CLASS_ID, and no fields of its
// own.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepEnhancer
    : public SettingsRecord<SettingsEffectDeepEnhancer, SettingsEffectDeepNeuralProcessor>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_ENHANCER";

    SettingsEffectDeepEnhancer() = default;
    SettingsEffectDeepEnhancer(const SettingsEffectDeepEnhancer&) = default;
    SettingsEffectDeepEnhancer& operator=(const SettingsEffectDeepEnhancer&) = default;
    ~SettingsEffectDeepEnhancer() override;
};

// Although its name is close to the enhancer's, it builds on BaseSettingsNeural directly, so it
// has no processor values.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepImageEnhancer
    : public SettingsRecord<SettingsEffectDeepImageEnhancer, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_IMAGE_ENHANCER";

    SettingsEffectDeepImageEnhancer() = default;
    SettingsEffectDeepImageEnhancer(const SettingsEffectDeepImageEnhancer&) = default;
    SettingsEffectDeepImageEnhancer& operator=(const SettingsEffectDeepImageEnhancer&) = default;
    ~SettingsEffectDeepImageEnhancer() override;
};

// Another processor-based record, like the denoiser and the enhancer.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepLumaUpscaler
    : public SettingsRecord<SettingsEffectDeepLumaUpscaler, SettingsEffectDeepNeuralProcessor>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_LUMA_UPSCALER";

    SettingsEffectDeepLumaUpscaler() = default;
    SettingsEffectDeepLumaUpscaler(const SettingsEffectDeepLumaUpscaler&) = default;
    SettingsEffectDeepLumaUpscaler& operator=(const SettingsEffectDeepLumaUpscaler&) = default;
    ~SettingsEffectDeepLumaUpscaler() override;
};

// Built on BaseSettingsNeural directly, adding only its CLASS_ID.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepRestorer
    : public SettingsRecord<SettingsEffectDeepRestorer, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_RESTORER";

    SettingsEffectDeepRestorer() = default;
    SettingsEffectDeepRestorer(const SettingsEffectDeepRestorer&) = default;
    SettingsEffectDeepRestorer& operator=(const SettingsEffectDeepRestorer&) = default;
    ~SettingsEffectDeepRestorer() override;
};

// Built on BaseSettingsNeural directly, adding only its CLASS_ID.
class EFFECT_SETTINGS_EXPORT SettingsEffectDeepSuperResolutor
    : public SettingsRecord<SettingsEffectDeepSuperResolutor, BaseSettingsNeural>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DEEP_SUPER_RESOLUTOR";

    SettingsEffectDeepSuperResolutor() = default;
    SettingsEffectDeepSuperResolutor(const SettingsEffectDeepSuperResolutor&) = default;
    SettingsEffectDeepSuperResolutor& operator=(const SettingsEffectDeepSuperResolutor&) = default;
    ~SettingsEffectDeepSuperResolutor() override;
};

} // namespace Proc

// Only the adjuster and the aligner have keys; the other records save nothing.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepAdjuster>
{
    using R = Proc::SettingsEffectDeepAdjuster;
    // Six entries in declaration order. KALEON_FIELD names each member directly, so renaming
    // m_hightlights means editing this entry too.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_brightness), KALEON_FIELD(R, m_contrast), KALEON_FIELD(R, m_vibrance),
                        KALEON_FIELD(R, m_exposure), KALEON_FIELD(R, m_shadows), KALEON_FIELD(R, m_hightlights));
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepAligner>
{
    using R = Proc::SettingsEffectDeepAligner;
    // Angle then flag, matching the member declarations.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_angle), KALEON_FIELD(R, m_horizonDetected));
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepAutoRetoucher>
{
    // make_tuple with no arguments yields an empty std::tuple<>, so kEntries still exists and has
    // a type.
    static constexpr auto kEntries = std::make_tuple();
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepColorizer>
{
    // Empty: the colorizer's starting neural value comes from its constructor, not from this
    // table.
    static constexpr auto kEntries = std::make_tuple();
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepDenoiser>
{
    // This entry list does not include the four processor values that the denoiser inherits.
    static constexpr auto kEntries = std::make_tuple();
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepEnhancer>
{
    // The same empty list as the denoiser's.
    static constexpr auto kEntries = std::make_tuple();
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepImageEnhancer>
{
    static constexpr auto kEntries = std::make_tuple();
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepLumaUpscaler>
{
    // Empty, like the other two processor-based records.
    static constexpr auto kEntries = std::make_tuple();
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepRestorer>
{
    static constexpr auto kEntries = std::make_tuple();
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDeepSuperResolutor>
{
    static constexpr auto kEntries = std::make_tuple();
};
