#pragma once

#include "CoreSettingsGlobal.h"
#include "Interfaces/IBlenderSettingsSetter.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterSelWand.h"
#include "PropertyTree.h"

#include <type_traits>

namespace PhotoCore {

// A painter over Base that embeds a whole selection painter Sub (a smoothing painter, or a
// wand) by value. Sub writes its keys into the painter's own map after Base's, so the key
// both write holds Sub's value; on reading both read the same keys. The blend settings and
// GetSelSmooth (or, for a wand, GetSelWand) are Sub's, and so a tool change reaches it.
template <class Base, class Sub>
class CORE_SETTINGS_EXPORT SettingsPainterWithSelection : public Base
{
    static constexpr bool kIsWand = std::is_same_v<Sub, SettingsPainterSelWand>;
    static_assert(kIsWand || std::is_same_v<Sub, SettingsPainterSelSmooth>, "a smoothing painter or a wand");

public:
    void Serialize(PropertyTree& tree) const override
    {
        Base::Serialize(tree);
        m_selection.Serialize(tree);
    }
    void Deserialize(const PropertyTree& tree) override
    {
        Base::Deserialize(tree);
        m_selection.Deserialize(tree);
    }

    Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() override
    {
        return m_selection.GetBlenderSettingsSetter();
    }
    const Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() const override
    {
        return m_selection.GetBlenderSettingsSetter();
    }
    // The embedded painter, but null when it is a wand.
    SettingsPainterSelSmooth* GetSelSmooth() override
    {
        if constexpr (kIsWand)
            return nullptr;
        else
            return &m_selection;
    }
    const SettingsPainterSelSmooth* GetSelSmooth() const override
    {
        return const_cast<SettingsPainterWithSelection*>(this)->SettingsPainterWithSelection::GetSelSmooth();
    }
    // The embedded wand; null when the embedded painter is no wand.
    SettingsPainterSelWand* GetSelWand() override
    {
        if constexpr (kIsWand)
            return &m_selection;
        else
            return nullptr;
    }
    const SettingsPainterSelWand* GetSelWand() const override
    {
        return const_cast<SettingsPainterWithSelection*>(this)->SettingsPainterWithSelection::GetSelWand();
    }

protected:
    Sub m_selection;
};

} // namespace PhotoCore
