/*
 * Holds the choice of one light-leak pattern as a copyable value record whose equality compares
 * only the preset. There is a getter but no setter, so the preset changes only through the
 * befriended field table or by copying or assigning another record.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace PhotoCore {
template <class R>
struct FieldTable;
} // namespace PhotoCore

namespace Proc {

// Light leaks laid over the photo: one of sixteen prepared patterns.
class PROC_SETTINGS_EXPORT SettingsEffectLightLeaks : public SettingsRecord<SettingsEffectLightLeaks>
{
public:
    enum Preset : std::int32_t {
        // enPreset1 is 0 and each later name adds one, so enPreset16 is 15; the number in each
        // name is one more than its stored value.
        enPreset1 = 0,
        enPreset2,
        enPreset3,
        enPreset4,
        enPreset5,
        enPreset6,
        enPreset7,
        enPreset8,
        enPreset9,
        enPreset10,
        enPreset11,
        enPreset12,
        enPreset13,
        enPreset14,
        enPreset15,
        enPreset16,
    };

    static const std::string CLASS_ID;

    SettingsEffectLightLeaks() = default;
    SettingsEffectLightLeaks(const SettingsEffectLightLeaks&) = default;
    SettingsEffectLightLeaks& operator=(const SettingsEffectLightLeaks&) = default;
    ~SettingsEffectLightLeaks() override;

    bool operator==(const SettingsEffectLightLeaks& other) const { return m_preset == other.m_preset; }
    bool operator!=(const SettingsEffectLightLeaks& other) const { return !(*this == other); }

    Preset GetPreset() const { return m_preset; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectLightLeaks>;

    Preset m_preset = enPreset1;
};

} // namespace Proc
