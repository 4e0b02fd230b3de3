#pragma once

#include "CoreSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"
#include "Proc/Color.h"

#include <array>
#include <cstdint>

namespace PhotoCore::Blender {

// The engine's mask blender. This library defines only the record it is set up with.
class CORE_SETTINGS_EXPORT IBlender
{
public:
    // How a mask is blended into the image: the kind of mask, a colour, an opacity, a range
    // and the honest-alpha flag. Saved as "type" (by name), "color" (hex text), "opacity",
    // "rangeMin", "rangeMax" and "honestAlpha", each only when it differs from a default record.
    struct CORE_SETTINGS_EXPORT Initializer : public PhotoUtil::ISerializable
    {
        enum MaskType : std::int32_t {
            MaskIndexed = 0,
            MaskFrame = 1,
            InsertAlpha = 2,
        };

        // Opacity 255 and the range 0 to 255 whatever the arguments.
        explicit Initializer(MaskType type = MaskIndexed, const Proc::Color& color = Proc::Color(),
                             bool honestAlpha = false);
        Initializer(const Initializer&) = default;
        Initializer(Initializer&&) = default;
        Initializer& operator=(const Initializer&) = default;
        Initializer& operator=(Initializer&&) = default;
        ~Initializer() override;

        // Unchecked: the lower bound may exceed the upper one.
        Initializer& SetOpacity(std::uint8_t opacity);
        Initializer& SetRangeMin(std::uint8_t rangeMin);
        Initializer& SetRangeMax(std::uint8_t rangeMax);
        Initializer& SetHonestAlpha(bool honestAlpha);

        using PhotoUtil::ISerializable::operator==;
        // The serialisable comparison (a virtual call), then the six fields.
        bool operator==(const Initializer& other) const;
        bool operator!=(const Initializer& other) const { return !(*this == other); }

        // Replaces whatever the tree held by the map of the non-default fields.
        void Serialize(PropertyTree& tree) const override;
        // The tree must be a map; absent keys restore the defaults. An unknown or non-scalar
        // "type" reads as MaskIndexed; the byte fields keep the low eight bits of the number.
        // A bad "color" throws as ReadColorHex does; the fields before it are then read.
        void Deserialize(const PropertyTree& tree) override;

        MaskType m_type;
        Proc::Color m_color;
        std::uint8_t m_opacity = 255;
        std::uint8_t m_rangeMin = 0;
        std::uint8_t m_rangeMax = 255;
        bool m_honestAlpha;
    };

    IBlender() = delete;
};

} // namespace PhotoCore::Blender

template <>
struct PhotoCore::EnumNames<PhotoCore::Blender::IBlender::Initializer::MaskType>
{
    using I = Blender::IBlender::Initializer;
    static constexpr std::array<EnumName<I::MaskType>, 3> kTable{{
        {I::MaskIndexed, "MaskIndexed"},
        {I::MaskFrame, "MaskFrame"},
        {I::InsertAlpha, "InsertAlpha"},
    }};
    static constexpr I::MaskType kFallback = I::MaskIndexed;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::Blender::IBlender::Initializer>
{
    using R = Blender::IBlender::Initializer;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_type), KALEON_FIELD(R, m_color), KALEON_FIELD(R, m_opacity),
                        KALEON_FIELD(R, m_rangeMin), KALEON_FIELD(R, m_rangeMax), KALEON_FIELD(R, m_honestAlpha));
};
