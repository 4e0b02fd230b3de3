/*
 * Declares the empty effect's record, which keeps one text under the key "value", and the
 * one-input effect class built over that record.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the empty effect, a placeholder that holds one free text.
class EFFECT_SETTINGS_EXPORT SettingsEffectEmpty : public SettingsRecord<SettingsEffectEmpty>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_EMPTY";

    SettingsEffectEmpty() = default;
    SettingsEffectEmpty(const SettingsEffectEmpty&) = default;
    SettingsEffectEmpty& operator=(const SettingsEffectEmpty&) = default;
    ~SettingsEffectEmpty() override;

    // Two empty records are always equal, whatever their values.
    bool operator==(const SettingsEffectEmpty&) const { return true; }
    bool operator!=(const SettingsEffectEmpty& other) const { return !(*this == other); }

    // The record is reported empty whatever text it holds.
    bool IsEmpty() const override { return true; }

    const std::string& GetValue() const { return m_value; }
    void SetValue(const std::string& value) { m_value = value; }

private:
    // This lets the field table take the address of the private m_value.
    friend struct PhotoCore::FieldTable<SettingsEffectEmpty>;

    std::string m_value;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectEmpty>
{
    // The key is "value"; on save it is left out when the text equals the default record's.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectEmpty, m_value));
};

namespace PhotoCore {

// Two EmptySettings compare equal whatever their texts, since the record's operator== always
// answers true; the text is still saved and loaded.
class EFFECT_SETTINGS_EXPORT EmptySettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectEmpty, EmptySettings>
{
public:
    explicit EmptySettings(const Proc::SettingsEffectEmpty& settings = Proc::SettingsEffectEmpty());
    EmptySettings(const EmptySettings& other);
    EmptySettings& operator=(const EmptySettings& other);
    ~EmptySettings() override;
};

} // namespace PhotoCore
