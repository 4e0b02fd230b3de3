/*
 * Defines the foreground record's field tables, its comparisons and the foreground shape class.
 * The edit-mode flag has a one-field table of its own, so the record can store it as a nested
 * field. The three integer settings sit beside it in the record's table.
 */
#include "ShapeInfo/ForegroundInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::ForegroundInfoDetails::EditModeSettings>
{
    using R = ForegroundInfoDetails::EditModeSettings;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_inEditMode));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::ForegroundInfoDetails::RenderingType>
{
    using R = ForegroundInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_smooth), KALEON_FIELD(R, m_morph),
                                                     KALEON_FIELD(R, m_adapt), KALEON_FIELD(R, m_editModeSettings));
};

namespace PhotoCore {

namespace ForegroundInfoDetails {

bool EditModeSettings::operator==(const EditModeSettings& other) const
{
    // The one flag is the whole of the equality.
    return m_inEditMode == other.m_inEditMode;
}

bool RenderingType::operator==(const RenderingType& other) const
{
    // Edit mode counts in the equality, so the same foreground in and out of edit mode compares
    // unequal.
    return RenderingTypeBase::operator==(other) && m_smooth == other.m_smooth && m_morph == other.m_morph
        && m_adapt == other.m_adapt && m_editModeSettings == other.m_editModeSettings;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

} // namespace ForegroundInfoDetails

// The explicit instantiation that the header's extern template declaration relies on.
template struct ShapeInfoT<ForegroundInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(ForegroundInfo)

} // namespace PhotoCore
