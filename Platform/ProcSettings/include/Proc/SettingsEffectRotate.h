/*
 * Holds the free-rotation parameters as a settings record: an angle, how the output is sized, an
 * explicit width and height, whether sampling is bilinear, and the fill colour. Every field has an
 * unclamped get/set pair, and FieldTable is befriended to reach the members directly.
 */
#pragma once

#include "Proc/Color.h"
#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace PhotoCore {
template <class R>
struct FieldTable;
} // namespace PhotoCore

namespace Proc {

// Free rotation: the angle, the size of the result and the colour of uncovered corners.
class PROC_SETTINGS_EXPORT SettingsEffectRotate : public SettingsRecord<SettingsEffectRotate>
{
public:
    // The underlying type is fixed at int32, so any 32-bit value can be cast in and stored; the
    // setter does not check for a named mode.
    enum OutputSizeMode : std::int32_t {
        enOutputSizeOriginal = 0,
        enOutputSizeCustom = 1,
        enOutputSizeCrop = 2,
        enOutputSizePad = 3,
    };

    static const std::string CLASS_ID;

    SettingsEffectRotate() = default;
    SettingsEffectRotate(const SettingsEffectRotate&) = default;
    SettingsEffectRotate& operator=(const SettingsEffectRotate&) = default;
    ~SettingsEffectRotate() override;

    bool operator==(const SettingsEffectRotate& other) const;
    bool operator!=(const SettingsEffectRotate& other) const { return !(*this == other); }

    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }
    OutputSizeMode GetOutputSizeMode() const { return m_outputSizeMode; }
    void SetOutputSizeMode(OutputSizeMode mode) { m_outputSizeMode = mode; }
    std::int32_t GetWidth() const { return m_width; }
    void SetWidth(std::int32_t width) { m_width = width; }
    std::int32_t GetHeight() const { return m_height; }
    void SetHeight(std::int32_t height) { m_height = height; }
    bool GetIsBilinear() const { return m_isBilinear; }
    void SetIsBilinear(bool isBilinear) { m_isBilinear = isBilinear; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    // The effect settings read and write the members directly.
    friend struct PhotoCore::FieldTable<SettingsEffectRotate>;

    double m_angle = 0.0;
    OutputSizeMode m_outputSizeMode = enOutputSizeOriginal;
    // Width and height default to 0, and the setters take any value, negatives included.
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    // Bilinear sampling is on by default.
    bool m_isBilinear = true;
    Color m_color;
};

} // namespace Proc
