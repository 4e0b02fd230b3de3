/*
 * Declares the grayscale record, whose only field is the Method choosing how a gray value is
 * formed. With no argument the constructor gives Empty, which makes IsEmpty true, and equality
 * compares the method alone. EnumNames maps each of the ten methods to a name spelled as its
 * enumerator, and FieldTable lists m_method as the one field, reached through the friend
 * declaration.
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

// Parameters of the grayscale effect: how a pixel's gray value is formed.
class EFFECT_SETTINGS_EXPORT SettingsEffectGrayscale : public SettingsRecord<SettingsEffectGrayscale>
{
public:
    // Empty marks a record that converts nothing.
    enum Method : std::int32_t {
        // The explicit values keep each method's integer fixed even if the enumerators are
        // reordered.
        Empty = 0,
        Average = 1,
        Brightness = 2,
        Lightness = 3,
        MeanSquare = 4,
        MeanRootSquare = 5,
        Rec601Luma = 6,
        Rec601Luminance = 7,
        Rec709Luma = 8,
        Rec709Luminance = 9,
    };

    inline static const std::string CLASS_ID = "EFFECT_GRAYSCALE";

    // explicit stops a bare Method converting into a record.
    explicit SettingsEffectGrayscale(Method method = Empty);
    SettingsEffectGrayscale(const SettingsEffectGrayscale&) = default;
    SettingsEffectGrayscale& operator=(const SettingsEffectGrayscale&) = default;
    ~SettingsEffectGrayscale() override;

    bool operator==(const SettingsEffectGrayscale& other) const { return m_method == other.m_method; }
    bool operator!=(const SettingsEffectGrayscale& other) const { return !(*this == other); }

    bool IsEmpty() const override { return m_method == Empty; }

    Method GetMethod() const { return m_method; }
    void SetMethod(Method method) { m_method = method; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectGrayscale>;

    // This member has no initialiser, so the constructor is what always sets it.
    Method m_method;
};

} // namespace Proc

// Any other name reads as Empty.
template <>
struct PhotoCore::EnumNames<Proc::SettingsEffectGrayscale::Method>
{
    using E = Proc::SettingsEffectGrayscale::Method;
    // There is one row per enumerator, ten in all, so a new method needs a row here and a larger
    // array size.
    static constexpr std::array<EnumName<E>, 10> kTable{{
        {Proc::SettingsEffectGrayscale::Empty, "Empty"},
        {Proc::SettingsEffectGrayscale::Average, "Average"},
        {Proc::SettingsEffectGrayscale::Brightness, "Brightness"},
        {Proc::SettingsEffectGrayscale::Lightness, "Lightness"},
        {Proc::SettingsEffectGrayscale::MeanSquare, "MeanSquare"},
        {Proc::SettingsEffectGrayscale::MeanRootSquare, "MeanRootSquare"},
        {Proc::SettingsEffectGrayscale::Rec601Luma, "Rec601Luma"},
        {Proc::SettingsEffectGrayscale::Rec601Luminance, "Rec601Luminance"},
        {Proc::SettingsEffectGrayscale::Rec709Luma, "Rec709Luma"},
        {Proc::SettingsEffectGrayscale::Rec709Luminance, "Rec709Luminance"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectGrayscale::Empty;
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectGrayscale>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectGrayscale, m_method));
};
