/*
 * Declares the vignette-filter wrapper together with the name tables for its three enums and the
 * field table for its record. Each name table pairs an enumerator with the text stored for it, and
 * the field table lists the nine keys, each read and written through the record's setter and
 * getter.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectVignetteFilter.h"

#include <array>

namespace PhotoCore {

// Names not in these tables read as the first name.
template <>
struct EnumNames<Proc::SettingsEffectVignetteFilter::Form>
{
    using V = Proc::SettingsEffectVignetteFilter;
    using E = V::Form;
    // The array size is the entry count, so adding a form means changing both.
    static constexpr std::array<EnumName<E>, 6> kTable{{
        {V::enForm1, "enForm1"},
        {V::enForm2, "enForm2"},
        {V::enForm3, "enForm3"},
        {V::enForm4, "enForm4"},
        {V::enForm5, "enForm5"},
        {V::enForm6, "enForm6"},
    }};
    static constexpr E kFallback = V::enForm1;
};

template <>
struct EnumNames<Proc::SettingsEffectVignetteFilter::Smooth>
{
    using V = Proc::SettingsEffectVignetteFilter;
    using E = V::Smooth;
    // The stored names are the enumerator spellings; changing a string here changes the saved
    // form, and older trees holding the old name then read back as the fallback.
    static constexpr std::array<EnumName<E>, 2> kTable{{{V::enLin, "enLin"}, {V::enCos, "enCos"}}};
    static constexpr E kFallback = V::enLin;
};

template <>
struct EnumNames<Proc::SettingsEffectVignetteFilter::Aspect>
{
    using V = Proc::SettingsEffectVignetteFilter;
    using E = V::Aspect;
    // Same rule: only these two names read back as themselves.
    static constexpr std::array<EnumName<E>, 2> kTable{{{V::enEql, "enEql"}, {V::enOgn, "enOgn"}}};
    static constexpr E kFallback = V::enEql;
};

// The colour comes eighth, after the radii, though the record holds it fourth. A colour that
// fails to parse is left opaque black.
template <>
struct FieldTable<Proc::SettingsEffectVignetteFilter>
{
    using R = Proc::SettingsEffectVignetteFilter;
    // The mixed case of "RInternal" and "RExternal" beside "x0" and "y0" is part of the stored
    // form and must stay as written.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("form", &R::SetForm, &R::GetForm), MakeAccessor<R>("smooth", &R::SetSmooth, &R::GetSmooth),
        MakeAccessor<R>("aspect", &R::SetAspect, &R::GetAspect), MakeAccessor<R>("x0", &R::SetX0, &R::GetX0),
        MakeAccessor<R>("y0", &R::SetY0, &R::GetY0),
        MakeAccessor<R>("RInternal", &R::SetRInternal, &R::GetRInternal),
        MakeAccessor<R>("RExternal", &R::SetRExternal, &R::GetRExternal),
        MakeAccessor<R>("color", &R::SetColor, &R::GetColor),
        MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// The vignette filter.
class EFFECT_SETTINGS_EXPORT VignetteFilterSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectVignetteFilter, VignetteFilterSettings>
{
public:
    // Explicit, defaulting to a default-constructed record.
    explicit VignetteFilterSettings(const Proc::SettingsEffectVignetteFilter& settings = Proc::SettingsEffectVignetteFilter());
    VignetteFilterSettings(const VignetteFilterSettings& other);
    VignetteFilterSettings& operator=(const VignetteFilterSettings& other);
    ~VignetteFilterSettings() override;
};

} // namespace PhotoCore
