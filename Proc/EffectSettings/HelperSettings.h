/*
 * Declares the hints that travel with an effect: an undo flag, a set of apply modes and two
 * maximum sizes. It also declares the name table for the apply modes and the field table that
 * drives saving and loading. Serialize and Deserialize walk that table, so its four entries must
 * match the four private fields. The friend declaration lets the table reach those fields.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace PhotoCore {

// Application hints that every effect carries beside its parameter record.
class EFFECT_SETTINGS_EXPORT HelperSettings : public PhotoUtil::ISerializable
{
public:
    // The values are kept in a std::set, so each mode appears at most once and iteration runs in
    // ascending numeric order.
    enum ApplySetting : std::int32_t {
        Invalid = 0,
        ApplyToMaskOnly = 1,
        ApplyWithMask = 2,
        ApplyAndSetMask = 3,
        ApplyStop = 4,
        ApplyToAlpha = 5,
        ApplyAndAddToUndo = 6,
    };

    HelperSettings();
    HelperSettings(const HelperSettings& other);
    // Takes the other's apply modes and leaves it an empty set; the scalars are copied.
    HelperSettings(HelperSettings&& other);
    HelperSettings& operator=(const HelperSettings& other);
    HelperSettings& operator=(HelperSettings&& other);
    ~HelperSettings() override;

    const std::string& GetClassId() const override;
    // Writes only what differs from a default HelperSettings.
    void Serialize(PropertyTree& tree) const override;
    // Absent keys restore the defaults.
    void Deserialize(const PropertyTree& tree) override;

    bool operator==(const HelperSettings& other) const;
    // Derived from operator==, so the two can never disagree.
    bool operator!=(const HelperSettings& other) const { return !(*this == other); }

    bool GetUndoSet() const { return m_undoSet; }
    void SetUndoSet(bool undoSet) { m_undoSet = undoSet; }
    // Returns a copy, so changes to it do not reach the object.
    std::set<ApplySetting> GetApplyMode() const { return m_applyMode; }
    void SetApplyMode(std::set<ApplySetting> applyMode) { m_applyMode = std::move(applyMode); }
    bool HasApplyModeFlag(ApplySetting flag) const { return m_applyMode.count(flag) != 0; }
    void SetApplyModeFlag(ApplySetting flag, bool on);
    unsigned int GetMaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(unsigned int maxWidth) { m_maxWidth = maxWidth; }
    unsigned int GetMaxHeight() const { return m_maxHeight; }
    void SetMaxHeight(unsigned int maxHeight) { m_maxHeight = maxHeight; }

private:
    friend struct FieldTable<HelperSettings>;

    bool m_undoSet = false;
    std::set<ApplySetting> m_applyMode;
    // Both sizes default to the largest value a 32-bit unsigned integer holds.
    std::uint32_t m_maxWidth = 0xFFFFFFFF;
    std::uint32_t m_maxHeight = 0xFFFFFFFF;
};

template <>
struct EnumNames<HelperSettings::ApplySetting>
{
    using E = HelperSettings::ApplySetting;
    // Pairs each of the seven values with its saved name; the entries must stay in step with the
    // enum.
    static constexpr std::array<EnumName<E>, 7> kTable{{
        {HelperSettings::Invalid, "Invalid"},
        {HelperSettings::ApplyToMaskOnly, "ApplyToMaskOnly"},
        {HelperSettings::ApplyWithMask, "ApplyWithMask"},
        {HelperSettings::ApplyAndSetMask, "ApplyAndSetMask"},
        {HelperSettings::ApplyStop, "ApplyStop"},
        {HelperSettings::ApplyToAlpha, "ApplyToAlpha"},
        {HelperSettings::ApplyAndAddToUndo, "ApplyAndAddToUndo"},
    }};
    // A name that is not in the table reads as Invalid.
    static constexpr E kFallback = HelperSettings::Invalid;
};

template <>
struct FieldTable<HelperSettings>
{
    // Each entry names a field directly; Serialize writes exactly these four and Deserialize reads
    // exactly these four.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(HelperSettings, m_undoSet),
                                                     KALEON_FIELD(HelperSettings, m_applyMode),
                                                     KALEON_FIELD(HelperSettings, m_maxWidth),
                                                     KALEON_FIELD(HelperSettings, m_maxHeight));
};

} // namespace PhotoCore
