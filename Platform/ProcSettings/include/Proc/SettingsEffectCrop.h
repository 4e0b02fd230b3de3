/*
 * Describes a crop as a rectangle given by its origin and size in unsigned 32-bit values. It is
 * stored as a copyable value record with plain accessors and memberwise equality.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// The rectangle of the image that is kept.
class PROC_SETTINGS_EXPORT SettingsEffectCrop : public SettingsRecord<SettingsEffectCrop>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectCrop() = default;
    SettingsEffectCrop(const SettingsEffectCrop&) = default;
    SettingsEffectCrop& operator=(const SettingsEffectCrop&) = default;
    ~SettingsEffectCrop() override;

    bool operator==(const SettingsEffectCrop& other) const
    {
        return m_x == other.m_x && m_y == other.m_y && m_width == other.m_width && m_height == other.m_height;
    }
    bool operator!=(const SettingsEffectCrop& other) const { return !(*this == other); }

    std::uint32_t GetX() const { return m_x; }
    // The setters do not check that x plus width or y plus height stays inside any image or within
    // the unsigned range. The default record is an empty rectangle at the origin, with width and
    // height both 0.
    void SetX(std::uint32_t x) { m_x = x; }
    std::uint32_t GetY() const { return m_y; }
    void SetY(std::uint32_t y) { m_y = y; }
    std::uint32_t GetWidth() const { return m_width; }
    void SetWidth(std::uint32_t width) { m_width = width; }
    std::uint32_t GetHeight() const { return m_height; }
    void SetHeight(std::uint32_t height) { m_height = height; }

private:
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
};

} // namespace Proc
