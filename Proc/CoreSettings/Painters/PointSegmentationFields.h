#pragma once

#include "FieldTable.h"
#include "Proc/SettingsEffectPointSegmentation.h"

// The tree form of the point-segmentation record inside the point-selection painter: the
// point lists as "positive" and "negative", each point as "x" and "y". The last selection is
// not in the table: the painter stores it under a key of its own.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectPointSegmentation::Point>
{
    using R = Proc::SettingsEffectPointSegmentation::Point;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y));
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectPointSegmentation>
{
    using R = Proc::SettingsEffectPointSegmentation;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_positive), KALEON_FIELD(R, m_negative));
};
