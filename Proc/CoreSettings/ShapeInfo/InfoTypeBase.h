#pragma once

#include "CoreSettingsGlobal.h"
#include "IToolsId.h"
#include "PhotoUtil/ISerializable.h"
#include "PropertyTree.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// The list and state fields that every shape carries.
struct CORE_SETTINGS_EXPORT InfoTypeBase : PhotoUtil::ISerializable
{
    // How a change to the shape spreads within a group; saved by name.
    enum ChangeType : std::int32_t {
        Regular = 0,
        GroupChangeActiveItem = 1,
        GroupChangeDependableItem = 2,
    };

    static constexpr std::int32_t DEFAULT_INDEX = -1;
    static constexpr bool DEFAULT_VISIBILITY = true;
    static constexpr IToolsId::Value DEFAULT_TAB = IToolsId::NONE;
    static constexpr ChangeType DEFAULT_CHANGE = Regular;
    // For the engine; the library neither reads them nor clamps the z value.
    static constexpr double ZValueMin = 100.0;
    static constexpr double ZValueMax = 2147483547.0;

    std::int32_t m_index = DEFAULT_INDEX;
    bool m_isVisible = DEFAULT_VISIBILITY;
    IToolsId::Value m_tabID = DEFAULT_TAB;
    std::string m_presetID;
    double m_zValue = 0.0;
    ChangeType m_changeMode = DEFAULT_CHANGE;
    bool m_isSaved = false;

    InfoTypeBase() = default;
    InfoTypeBase(const InfoTypeBase&) = default;
    InfoTypeBase(InfoTypeBase&&) = default;
    InfoTypeBase& operator=(const InfoTypeBase&) = default;
    InfoTypeBase& operator=(InfoTypeBase&&) = default;
    ~InfoTypeBase() override;

    using PhotoUtil::ISerializable::operator==;
    // Compares isVisible, presetID and zValue (exactly) only.
    bool operator==(const InfoTypeBase& other) const;

    // Into the tree's map (made a map, not emptied): the six fields that differ from the
    // defaults, then "tabID" by tool name when a tab is set.
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map. Absent fields restore their defaults, but an absent "tabID"
    // keeps the tab; an unknown change mode reads as Regular, an unknown tab as NONE.
    void Deserialize(const PropertyTree& tree) override;

    // Every field to its default but the change mode.
    virtual void Reset();
    virtual void SetSaved(bool saved);
};

} // namespace PhotoCore
