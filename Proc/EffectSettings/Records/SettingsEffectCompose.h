/*
 * Holds a single compositing operator as a settings record. The Operator enum gives every operator
 * a fixed int32 value from -1 to 67. The EnumNames specialisation pairs every value with its
 * spelling and names UndefinedCompositeOp as the fallback, and the FieldTable specialisation lists
 * the one member. The constructor defaults to the same UndefinedCompositeOp, so a
 * default-constructed record and the fallback agree. Equality compares only the operator, and
 * IsEmpty is not overridden here.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace Proc {

// The compositing operator with which the sketch effect lays its drawing over the photo.
class EFFECT_SETTINGS_EXPORT SettingsEffectCompose : public SettingsRecord<SettingsEffectCompose>
{
public:
    // Every value is written out, so moving a line changes no number. The values run without gaps
    // from -1 to 67, 69 in all. Because the underlying type is fixed as int32, an Operator can
    // also hold int32 values that are not listed.
    enum Operator : std::int32_t {
        // The only negative value. It is both the constructor's default and the EnumNames
        // fallback.
        UndefinedCompositeOp = -1,
        // Distinct from UndefinedCompositeOp: 0 is a listed operator with its own name, not the
        // fallback.
        NoCompositeOp = 0,
        ModulusAddCompositeOp = 1,
        AtopCompositeOp = 2,
        BlendCompositeOp = 3,
        BumpmapCompositeOp = 4,
        ChangeMaskCompositeOp = 5,
        ClearCompositeOp = 6,
        ColorBurnCompositeOp = 7,
        ColorDodgeCompositeOp = 8,
        ColorizeCompositeOp = 9,
        CopyBlackCompositeOp = 10,
        CopyBlueCompositeOp = 11,
        CopyCompositeOp = 12,
        CopyCyanCompositeOp = 13,
        CopyGreenCompositeOp = 14,
        CopyMagentaCompositeOp = 15,
        CopyOpacityCompositeOp = 16,
        CopyRedCompositeOp = 17,
        CopyYellowCompositeOp = 18,
        DarkenCompositeOp = 19,
        DstAtopCompositeOp = 20,
        DstCompositeOp = 21,
        DstInCompositeOp = 22,
        DstOutCompositeOp = 23,
        DstOverCompositeOp = 24,
        DifferenceCompositeOp = 25,
        DisplaceCompositeOp = 26,
        DissolveCompositeOp = 27,
        ExclusionCompositeOp = 28,
        HardLightCompositeOp = 29,
        HueCompositeOp = 30,
        InCompositeOp = 31,
        LightenCompositeOp = 32,
        LinearLightCompositeOp = 33,
        LuminizeCompositeOp = 34,
        MinusDstCompositeOp = 35,
        ModulateCompositeOp = 36,
        MultiplyCompositeOp = 37,
        OutCompositeOp = 38,
        OverCompositeOp = 39,
        OverlayCompositeOp = 40,
        PlusCompositeOp = 41,
        ReplaceCompositeOp = 42,
        SaturateCompositeOp = 43,
        ScreenCompositeOp = 44,
        SoftLightCompositeOp = 45,
        SrcAtopCompositeOp = 46,
        SrcCompositeOp = 47,
        SrcInCompositeOp = 48,
        SrcOutCompositeOp = 49,
        SrcOverCompositeOp = 50,
        // From 51 onward the names leave alphabetical order, so find a value by its line, not by
        // where its name would sort.
        ModulusSubtractCompositeOp = 51,
        ThresholdCompositeOp = 52,
        XorCompositeOp = 53,
        DivideDstCompositeOp = 54,
        DistortCompositeOp = 55,
        BlurCompositeOp = 56,
        PegtopLightCompositeOp = 57,
        VividLightCompositeOp = 58,
        PinLightCompositeOp = 59,
        LinearDodgeCompositeOp = 60,
        LinearBurnCompositeOp = 61,
        MathematicsCompositeOp = 62,
        DivideSrcCompositeOp = 63,
        MinusSrcCompositeOp = 64,
        DarkenIntensityCompositeOp = 65,
        LightenIntensityCompositeOp = 66,
        // The highest value. A new operator would take 68 and need its own table entry and a
        // larger array size.
        HardMixCompositeOp = 67,
    };

    inline static const std::string CLASS_ID = "EFFECT_COMPOSE";

    // explicit stops an Operator from turning into a record through implicit conversion. The
    // default argument also makes this the default constructor.
    explicit SettingsEffectCompose(Operator op = UndefinedCompositeOp);
    SettingsEffectCompose(const SettingsEffectCompose&) = default;
    SettingsEffectCompose& operator=(const SettingsEffectCompose&) = default;
    ~SettingsEffectCompose() override;

    // With one member, equality is plain operator equality: two records built from
    // BlendCompositeOp compare equal.
    bool operator==(const SettingsEffectCompose& other) const { return m_operator == other.m_operator; }
    bool operator!=(const SettingsEffectCompose& other) const { return !(*this == other); }

    // Returns the stored value as is. For a record read from a name that is not in the table, this
    // is UndefinedCompositeOp.
    Operator GetOperator() const { return m_operator; }
    // Stores any Operator unchecked. A value cast from an int outside -1..67 is kept, but it has
    // no entry in the names table.
    void SetOperator(Operator op) { m_operator = op; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectCompose>;

    // There is no default member initialiser. Every constructor sets it: the explicit one from its
    // argument and the copy ones from the source.
    Operator m_operator;
};

} // namespace Proc

// Any other name reads as UndefinedCompositeOp.
template <>
struct PhotoCore::EnumNames<Proc::SettingsEffectCompose::Operator>
{
    using E = Proc::SettingsEffectCompose::Operator;
    // 69 entries, one per enum value from -1 through 67, in value order, each named with the
    // enumerator's own spelling. If the size and the entries disagree, the code either fails to
    // compile or leaves a value-initialised element.
    static constexpr std::array<EnumName<E>, 69> kTable{{
        {Proc::SettingsEffectCompose::UndefinedCompositeOp, "UndefinedCompositeOp"},
        {Proc::SettingsEffectCompose::NoCompositeOp, "NoCompositeOp"},
        {Proc::SettingsEffectCompose::ModulusAddCompositeOp, "ModulusAddCompositeOp"},
        {Proc::SettingsEffectCompose::AtopCompositeOp, "AtopCompositeOp"},
        {Proc::SettingsEffectCompose::BlendCompositeOp, "BlendCompositeOp"},
        {Proc::SettingsEffectCompose::BumpmapCompositeOp, "BumpmapCompositeOp"},
        {Proc::SettingsEffectCompose::ChangeMaskCompositeOp, "ChangeMaskCompositeOp"},
        {Proc::SettingsEffectCompose::ClearCompositeOp, "ClearCompositeOp"},
        {Proc::SettingsEffectCompose::ColorBurnCompositeOp, "ColorBurnCompositeOp"},
        {Proc::SettingsEffectCompose::ColorDodgeCompositeOp, "ColorDodgeCompositeOp"},
        {Proc::SettingsEffectCompose::ColorizeCompositeOp, "ColorizeCompositeOp"},
        {Proc::SettingsEffectCompose::CopyBlackCompositeOp, "CopyBlackCompositeOp"},
        {Proc::SettingsEffectCompose::CopyBlueCompositeOp, "CopyBlueCompositeOp"},
        {Proc::SettingsEffectCompose::CopyCompositeOp, "CopyCompositeOp"},
        {Proc::SettingsEffectCompose::CopyCyanCompositeOp, "CopyCyanCompositeOp"},
        {Proc::SettingsEffectCompose::CopyGreenCompositeOp, "CopyGreenCompositeOp"},
        {Proc::SettingsEffectCompose::CopyMagentaCompositeOp, "CopyMagentaCompositeOp"},
        {Proc::SettingsEffectCompose::CopyOpacityCompositeOp, "CopyOpacityCompositeOp"},
        {Proc::SettingsEffectCompose::CopyRedCompositeOp, "CopyRedCompositeOp"},
        {Proc::SettingsEffectCompose::CopyYellowCompositeOp, "CopyYellowCompositeOp"},
        {Proc::SettingsEffectCompose::DarkenCompositeOp, "DarkenCompositeOp"},
        {Proc::SettingsEffectCompose::DstAtopCompositeOp, "DstAtopCompositeOp"},
        {Proc::SettingsEffectCompose::DstCompositeOp, "DstCompositeOp"},
        {Proc::SettingsEffectCompose::DstInCompositeOp, "DstInCompositeOp"},
        {Proc::SettingsEffectCompose::DstOutCompositeOp, "DstOutCompositeOp"},
        {Proc::SettingsEffectCompose::DstOverCompositeOp, "DstOverCompositeOp"},
        {Proc::SettingsEffectCompose::DifferenceCompositeOp, "DifferenceCompositeOp"},
        {Proc::SettingsEffectCompose::DisplaceCompositeOp, "DisplaceCompositeOp"},
        {Proc::SettingsEffectCompose::DissolveCompositeOp, "DissolveCompositeOp"},
        {Proc::SettingsEffectCompose::ExclusionCompositeOp, "ExclusionCompositeOp"},
        {Proc::SettingsEffectCompose::HardLightCompositeOp, "HardLightCompositeOp"},
        {Proc::SettingsEffectCompose::HueCompositeOp, "HueCompositeOp"},
        {Proc::SettingsEffectCompose::InCompositeOp, "InCompositeOp"},
        {Proc::SettingsEffectCompose::LightenCompositeOp, "LightenCompositeOp"},
        {Proc::SettingsEffectCompose::LinearLightCompositeOp, "LinearLightCompositeOp"},
        {Proc::SettingsEffectCompose::LuminizeCompositeOp, "LuminizeCompositeOp"},
        {Proc::SettingsEffectCompose::MinusDstCompositeOp, "MinusDstCompositeOp"},
        {Proc::SettingsEffectCompose::ModulateCompositeOp, "ModulateCompositeOp"},
        {Proc::SettingsEffectCompose::MultiplyCompositeOp, "MultiplyCompositeOp"},
        {Proc::SettingsEffectCompose::OutCompositeOp, "OutCompositeOp"},
        {Proc::SettingsEffectCompose::OverCompositeOp, "OverCompositeOp"},
        {Proc::SettingsEffectCompose::OverlayCompositeOp, "OverlayCompositeOp"},
        {Proc::SettingsEffectCompose::PlusCompositeOp, "PlusCompositeOp"},
        {Proc::SettingsEffectCompose::ReplaceCompositeOp, "ReplaceCompositeOp"},
        {Proc::SettingsEffectCompose::SaturateCompositeOp, "SaturateCompositeOp"},
        {Proc::SettingsEffectCompose::ScreenCompositeOp, "ScreenCompositeOp"},
        {Proc::SettingsEffectCompose::SoftLightCompositeOp, "SoftLightCompositeOp"},
        {Proc::SettingsEffectCompose::SrcAtopCompositeOp, "SrcAtopCompositeOp"},
        {Proc::SettingsEffectCompose::SrcCompositeOp, "SrcCompositeOp"},
        {Proc::SettingsEffectCompose::SrcInCompositeOp, "SrcInCompositeOp"},
        {Proc::SettingsEffectCompose::SrcOutCompositeOp, "SrcOutCompositeOp"},
        {Proc::SettingsEffectCompose::SrcOverCompositeOp, "SrcOverCompositeOp"},
        {Proc::SettingsEffectCompose::ModulusSubtractCompositeOp, "ModulusSubtractCompositeOp"},
        {Proc::SettingsEffectCompose::ThresholdCompositeOp, "ThresholdCompositeOp"},
        {Proc::SettingsEffectCompose::XorCompositeOp, "XorCompositeOp"},
        {Proc::SettingsEffectCompose::DivideDstCompositeOp, "DivideDstCompositeOp"},
        {Proc::SettingsEffectCompose::DistortCompositeOp, "DistortCompositeOp"},
        {Proc::SettingsEffectCompose::BlurCompositeOp, "BlurCompositeOp"},
        {Proc::SettingsEffectCompose::PegtopLightCompositeOp, "PegtopLightCompositeOp"},
        {Proc::SettingsEffectCompose::VividLightCompositeOp, "VividLightCompositeOp"},
        {Proc::SettingsEffectCompose::PinLightCompositeOp, "PinLightCompositeOp"},
        {Proc::SettingsEffectCompose::LinearDodgeCompositeOp, "LinearDodgeCompositeOp"},
        {Proc::SettingsEffectCompose::LinearBurnCompositeOp, "LinearBurnCompositeOp"},
        {Proc::SettingsEffectCompose::MathematicsCompositeOp, "MathematicsCompositeOp"},
        {Proc::SettingsEffectCompose::DivideSrcCompositeOp, "DivideSrcCompositeOp"},
        {Proc::SettingsEffectCompose::MinusSrcCompositeOp, "MinusSrcCompositeOp"},
        {Proc::SettingsEffectCompose::DarkenIntensityCompositeOp, "DarkenIntensityCompositeOp"},
        {Proc::SettingsEffectCompose::LightenIntensityCompositeOp, "LightenIntensityCompositeOp"},
        {Proc::SettingsEffectCompose::HardMixCompositeOp, "HardMixCompositeOp"},
    }};
    // Matches the constructor's default, so an unknown name and an unset record hold the same
    // operator.
    static constexpr E kFallback = Proc::SettingsEffectCompose::UndefinedCompositeOp;
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectCompose>
{
    // Written with the full class name instead of an R alias. Its only entry, m_operator, is
    // reachable through the friend declaration.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectCompose, m_operator));
};
