/*
 * Registers the saved names of the line style and the field tables of the line and rectangle base
 * records, so that kinds holding these records can write them along with their own fields.
 */
#pragma once

// The field tables of the stroke and size records, which several kinds write into their own
// maps (internal to the library).

#include "ShapeInfo/LineInfoBaseDetails.h"
#include "ShapeInfo/RectangleInfoDetailsBase.h"
#include "ShapeInfo/ShapeFields_p.h"

template <>
struct PhotoCore::EnumNames<PhotoCore::LineInfoBaseDetails::LineStyle>
{
    using E = LineInfoBaseDetails::LineStyle;
    // The five names come from the shared dash style table.
    static constexpr std::array<EnumName<E>, 5> kTable = ShapeFields::DashStyleNames<E>();
    static constexpr E kFallback = E::Solid;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase>
{
    using R = LineInfoBaseDetails::RenderingTypeLineBase;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_thickness), KALEON_FIELD(R, m_outlineThickness),
                                                     KALEON_FIELD(R, m_style));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::RectangleInfoDetailsBase::RenderingTypeRectangleBase>
{
    using R = RectangleInfoDetailsBase::RenderingTypeRectangleBase;
    // Width and height are both required fields, unlike every line field above.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_REQUIRED_FIELD(R, m_width), KALEON_REQUIRED_FIELD(R, m_height));
};
