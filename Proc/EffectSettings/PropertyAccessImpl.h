#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"

#include <string>
#include <vector>

namespace PhotoCore {

// Reads and writes the properties of a record P by name through its field table. Points into
// the effect object that made it and must not outlive it; nothing is cached between calls.
template <class P>
class EFFECT_SETTINGS_EXPORT PropertyAccessImpl : public PhotoUtil::ISerializableBase::IPropertyAccess
{
public:
    explicit PropertyAccessImpl(P* settings)
        : m_settings(settings)
    {
    }

    // The named property's current value, default or not; a null tree for an unknown name.
    PropertyTree GetProperty(const std::string& name) const override
    {
        PropertyTree::Map all = AllProperties();
        const auto it = all.find(name);
        return it == all.end() ? PropertyTree() : std::move(it->second);
    }

    // Reads only the named property; an unknown name changes nothing and raises nothing.
    void SetProperty(const std::string& name, const PropertyTree& value) override
    {
        PropertyTree::Map scratch;
        scratch.emplace(name, value);
        ReadFields(*m_settings, scratch, ReadOptions{false});
    }

    // In byte-wise key order, not table order; a nested record is one name.
    std::vector<std::string> GetPropertyNames() const override
    {
        std::vector<std::string> names;
        for (auto& entry : AllProperties())
            names.push_back(entry.first);
        return names;
    }

private:
    PropertyTree::Map AllProperties() const
    {
        PropertyTree scratch;
        WriteFields(*m_settings, scratch, WriteOptions{true, false});
        return std::move(scratch.getMap());
    }

    P* m_settings;
};

} // namespace PhotoCore
