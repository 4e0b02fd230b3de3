/*
 * Holds the parameters of the general blur. SettingsRecord adds the class id, Clone and IsEqualTo,
 * which casts the other record and calls this class's operator==. Every field but the algorithm
 * has a member initialiser. There is no default constructor, so a blur is always built from a
 * chosen algorithm.
 */
#pragma once

#include "Proc/PixFmt.h"
#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// The general blur: an algorithm, its kernel and deviations, and how it scales.
class PROC_SETTINGS_EXPORT SettingsEffectBlur : public SettingsRecord<SettingsEffectBlur>
{
public:
    // Enumerators carry fixed values, so a stored number keeps its meaning; the setters accept any
    // value of these types, including cast ones outside the list.
    enum Algorithm : std::int32_t { Homogeneous = 0, Gaussian = 1, Median = 2, Bilateral = 3 };
    enum ScaleType : std::int32_t { Absolute = 0, Relative = 1, RelativeMax = 2, RelativeMin = 3 };

    static const std::string CLASS_ID;

    // Explicit, so an Algorithm never turns into a blur record by implicit conversion.
    explicit SettingsEffectBlur(Algorithm algorithm);
    SettingsEffectBlur(const SettingsEffectBlur&) = default;
    SettingsEffectBlur& operator=(const SettingsEffectBlur&) = default;
    ~SettingsEffectBlur() override;

    bool operator==(const SettingsEffectBlur& other) const;
    bool operator!=(const SettingsEffectBlur& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping, no normalisation.
    Algorithm GetAlgorithm() const { return m_algorithm; }
    void SetAlgorithm(Algorithm algorithm) { m_algorithm = algorithm; }
    std::int32_t GetKernelLength() const { return m_kernelLength; }
    void SetKernelLength(std::int32_t length) { m_kernelLength = length; }
    double GetDevX() const { return m_devX; }
    void SetDevX(double dev) { m_devX = dev; }
    double GetDevY() const { return m_devY; }
    void SetDevY(double dev) { m_devY = dev; }
    std::int32_t GetIterations() const { return m_iterations; }
    void SetIterations(std::int32_t iterations) { m_iterations = iterations; }
    std::int32_t GetPlanesMask() const { return m_planesMask; }
    void SetPlanesMask(std::int32_t mask) { m_planesMask = mask; }
    PixFmt GetPixelFormat() const { return m_pixelFormat; }
    void SetPixelFormat(PixFmt format) { m_pixelFormat = format; }
    ScaleType GetScaleType() const { return m_scaleType; }
    // The scale type and the two factors are independent fields; nothing here ties the factors to
    // the type.
    void SetScaleType(ScaleType type) { m_scaleType = type; }
    double GetScaleX() const { return m_scaleX; }
    void SetScaleX(double scale) { m_scaleX = scale; }
    double GetScaleY() const { return m_scaleY; }
    void SetScaleY(double scale) { m_scaleY = scale; }

private:
    // The only field without a member initialiser.
    Algorithm m_algorithm;
    std::int32_t m_kernelLength = 5;
    double m_devX = 1.5;
    double m_devY = 1.5;
    std::int32_t m_iterations = 1;
    // Stored as given; no bits are checked or masked off here.
    std::int32_t m_planesMask = 7;
    PixFmt m_pixelFormat = PIX_FMT_RGB24;
    ScaleType m_scaleType = Absolute;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

} // namespace Proc
