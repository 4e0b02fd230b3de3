#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// Three brush numbers: a coefficient (its accessors say "index"), a size and a smoothing.
class CORE_SETTINGS_EXPORT SettingsBrush : public PhotoUtil::ISerializable
{
public:
    inline static const std::string CLASS_ID{"typeBrush"};

    SettingsBrush() = default;
    SettingsBrush(const SettingsBrush&) = default;
    SettingsBrush(SettingsBrush&&) = default;
    SettingsBrush& operator=(const SettingsBrush&) = default;
    SettingsBrush& operator=(SettingsBrush&&) = default;
    ~SettingsBrush() override;

    int GetIndex() const { return m_coeff; }
    void SetIndex(int coeff) { m_coeff = coeff; }
    unsigned int GetSize() const { return m_size; }
    void SetSize(unsigned int size) { m_size = size; }
    unsigned int GetSmooth() const { return m_smooth; }
    void SetSmooth(unsigned int smooth) { m_smooth = smooth; }

    const std::string& GetClassId() const override;

    // Empties the tree and writes the numbers that differ from the defaults (90, 0, 0).
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map; absent keys restore the defaults.
    void Deserialize(const PropertyTree& tree) override;

    using PhotoUtil::ISerializable::operator==;
    // The serialisable comparison, then coeff, size and smooth.
    bool operator==(const SettingsBrush& other) const;
    bool operator!=(const SettingsBrush& other) const { return !(*this == other); }

private:
    friend struct FieldTable<SettingsBrush>;

    std::int32_t m_coeff = 90;
    std::uint32_t m_size = 0;
    std::uint32_t m_smooth = 0;
};

template <>
struct FieldTable<SettingsBrush>
{
    using R = SettingsBrush;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_coeff), KALEON_FIELD(R, m_size), KALEON_FIELD(R, m_smooth));
};

} // namespace PhotoCore
