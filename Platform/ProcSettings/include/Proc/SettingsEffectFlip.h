/*
 * Holds two independent flags for mirroring an image, horizontal and vertical, as a copyable value
 * record with memberwise equality.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Mirroring about the horizontal and the vertical axis.
class PROC_SETTINGS_EXPORT SettingsEffectFlip : public SettingsRecord<SettingsEffectFlip>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectFlip() = default;
    SettingsEffectFlip(const SettingsEffectFlip&) = default;
    SettingsEffectFlip& operator=(const SettingsEffectFlip&) = default;
    ~SettingsEffectFlip() override;

    bool operator==(const SettingsEffectFlip& other) const
    {
        return m_horizontal == other.m_horizontal && m_vertical == other.m_vertical;
    }
    bool operator!=(const SettingsEffectFlip& other) const { return !(*this == other); }

    bool GetHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool GetVertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }

private:
    // Both flags default to false, so a default record mirrors nothing. The flags are separate
    // booleans, so all four combinations, both set included, are valid states.
    bool m_horizontal = false;
    bool m_vertical = false;
};

} // namespace Proc
