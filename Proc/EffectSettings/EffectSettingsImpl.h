#pragma once

#include "EffectSettings.h"
#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "PropertyAccessImpl.h"
#include "Proc/Settings.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Proc {
class SettingsResizer;
} // namespace Proc

namespace PhotoCore {

class TileSettingsStub;

// The record-specific half of every effect class X over its parameter record P, which it
// holds by value right after the EffectSettings part.
// Note: every X declares its copy constructor and copy assignment, so that moving an X copies
// it; only the few classes whose moves empty the base part declare move operations too.
template <class P, class X>
class EFFECT_SETTINGS_EXPORT EffectSettingsImpl : public EffectSettings
{
public:
    using Record = P;

    // An effect's class id is its record's.
    const std::string& GetClassId() const override { return P::CLASS_ID; }

    std::shared_ptr<IEffectSettings> Clone() const override
    {
        return std::make_shared<X>(static_cast<const X&>(*this));
    }

    static std::shared_ptr<X> Create(const P& settings) { return std::make_shared<X>(settings); }
    // The creation function the factory registry keeps for X.
    static std::shared_ptr<IEffectSettings> CreateBase() { return std::make_shared<X>(); }

    const Proc::Settings& GetEffectSettings() const override { return m_settings; }
    Proc::Settings& GetEffectSettingsRef() override { return m_settings; }
    const P& GetTypedSettings() const { return m_settings; }
    P& GetTypedSettings() { return m_settings; }

    // Only the dynamic type decides; std::bad_cast leaves the record unchanged.
    void SetEffectSettings(const Proc::Settings& settings) override { m_settings = dynamic_cast<const P&>(settings); }

    void Add(const IEffectSettings& other) override { Add(dynamic_cast<const X&>(other)); }

    bool operator==(const IEffectSettings& other) const override
    {
        // The records' class ids, not the effects': a simple wrapper answers its record's.
        if (m_settings.GetClassId() != other.GetEffectSettings().GetClassId())
            return false;
        return *this == dynamic_cast<const X&>(other);
    }

    // The records compare with the record's own operator==; implName and helper never do.
    virtual bool operator==(const X& other) const { return m_settings == other.m_settings; }
    // Does nothing unless X combines additively.
    virtual void Add(const X&) {}

protected:
    explicit EffectSettingsImpl(const P& settings)
        : m_settings(settings)
    {
    }
    EffectSettingsImpl(const EffectSettingsImpl&) = default;
    // Records have no move: the source keeps its record.
    EffectSettingsImpl(EffectSettingsImpl&&) = default;
    EffectSettingsImpl& operator=(const EffectSettingsImpl&) = default;
    EffectSettingsImpl& operator=(EffectSettingsImpl&&) = default;

private:
    P m_settings;
};

template <class P, class X>
class EFFECT_SETTINGS_EXPORT EffectSettingsOneInput : public EffectSettingsImpl<P, X>
{
protected:
    using EffectSettingsImpl<P, X>::EffectSettingsImpl;

private:
    IEffectSettings::InputType GetInputType() const override { return IEffectSettings::OneInput; }
};

template <class P, class X>
class EFFECT_SETTINGS_EXPORT EffectSettingsTwoInput : public EffectSettingsImpl<P, X>
{
protected:
    using EffectSettingsImpl<P, X>::EffectSettingsImpl;

private:
    IEffectSettings::InputType GetInputType() const override { return IEffectSettings::TwoInput; }
};

template <class P, class X>
class EFFECT_SETTINGS_EXPORT EffectSettingsVarInput : public EffectSettingsImpl<P, X>
{
protected:
    using EffectSettingsImpl<P, X>::EffectSettingsImpl;

private:
    IEffectSettings::InputType GetInputType() const override { return IEffectSettings::VarInput; }
};

// The records whose effect classes are never read or written by property name. Every other
// record needs its field table visible wherever its class is compiled; without it the class
// would save none of its values, so that is a compile error.
template <class P>
constexpr bool kWithoutPropertyAccess =
    std::is_same_v<P, Proc::SettingsResizer> || std::is_same_v<P, TileSettingsStub>;

namespace detail {

// Serialisation and property access through P's field table, shared by the three
// reflection layers.
template <class Input, class P>
class EFFECT_SETTINGS_EXPORT Reflection : public Input
{
    static_assert(HasFieldTable<P>::value || kWithoutPropertyAccess<P>,
                  "an effect record needs a FieldTable specialisation visible here");

public:
    // The base keys, then the record's keys that differ from its default.
    void Serialize(PropertyTree& tree) const override
    {
        EffectSettings::Serialize(tree);
        if constexpr (HasFieldTable<P>::value)
            WriteFieldsInto(this->GetTypedSettings(), tree.getMap(), WriteOptions{false, true});
    }

    // The base keys, then the record's keys; absent ones take the record's default.
    void Deserialize(const PropertyTree& tree) override
    {
        EffectSettings::Deserialize(tree);
        if constexpr (HasFieldTable<P>::value)
            ReadFields(this->GetTypedSettings(), tree.getMap(), ReadOptions{true});
    }

    std::unique_ptr<const PhotoUtil::ISerializableBase::IPropertyAccess> GetPropertyAccess() const override
    {
        if constexpr (kWithoutPropertyAccess<P>)
            return {};
        else
            return std::make_unique<PropertyAccessImpl<P>>(const_cast<P*>(&this->GetTypedSettings()));
    }

    std::unique_ptr<PhotoUtil::ISerializableBase::IPropertyAccess> GetPropertyAccess() override
    {
        if constexpr (kWithoutPropertyAccess<P>)
            return {};
        else
            return std::make_unique<PropertyAccessImpl<P>>(&this->GetTypedSettings());
    }

protected:
    using Input::Input;
};

} // namespace detail

template <class P, class X>
class EFFECT_SETTINGS_EXPORT EffectSettingsOneInputReflection
    : public detail::Reflection<EffectSettingsOneInput<P, X>, P>
{
protected:
    using detail::Reflection<EffectSettingsOneInput<P, X>, P>::Reflection;
};

template <class P, class X>
class EFFECT_SETTINGS_EXPORT EffectSettingsTwoInputReflection
    : public detail::Reflection<EffectSettingsTwoInput<P, X>, P>
{
protected:
    using detail::Reflection<EffectSettingsTwoInput<P, X>, P>::Reflection;
};

template <class P, class X>
class EFFECT_SETTINGS_EXPORT EffectSettingsVarInputReflection
    : public detail::Reflection<EffectSettingsVarInput<P, X>, P>
{
protected:
    using detail::Reflection<EffectSettingsVarInput<P, X>, P>::Reflection;
};

} // namespace PhotoCore
