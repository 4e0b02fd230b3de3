#pragma once

// The serialised form of Proc::SettingsEffectShapeMask, shared by every record that nests a
// shape mask: twelve keys, their defaults those of a default-constructed mask.

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectShapeMask.h"

#include <array>
#include <string_view>

namespace PhotoCore {

template <>
struct EnumNames<Proc::SettingsEffectShapeMask::Shape>
{
    using E = Proc::SettingsEffectShapeMask::Shape;
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {Proc::SettingsEffectShapeMask::Circle, "Circle"},
        {Proc::SettingsEffectShapeMask::Ellipse, "Ellipse"},
        {Proc::SettingsEffectShapeMask::Square, "Square"},
        {Proc::SettingsEffectShapeMask::Rectangle, "Rectangle"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectShapeMask::Circle;
};

template <>
struct EnumNames<Proc::SettingsEffectShapeMask::ThresholdMode>
{
    using E = Proc::SettingsEffectShapeMask::ThresholdMode;
    static constexpr std::array<EnumName<E>, 2> kTable{{
        {Proc::SettingsEffectShapeMask::ShapeSizeBased, "ShapeSizeBased"},
        {Proc::SettingsEffectShapeMask::FrameSizeBased, "FrameSizeBased"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectShapeMask::ShapeSizeBased;
};

template <>
struct FieldTable<Proc::SettingsEffectShapeMask>
{
    using M = Proc::SettingsEffectShapeMask;
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<M>("shape", &M::SetShape, &M::GetShape),
        MakeAccessor<M>("thresholdMode", &M::SetThresholdMode, &M::GetThresholdMode),
        MakeAccessor<M>("x", &M::SetX, &M::GetX), MakeAccessor<M>("y", &M::SetY, &M::GetY),
        MakeAccessor<M>("width", &M::SetWidth, &M::GetWidth), MakeAccessor<M>("height", &M::SetHeight, &M::GetHeight),
        MakeAccessor<M>("threshold", &M::SetThreshold, &M::GetThreshold),
        MakeAccessor<M>("rotationAngle", &M::SetRotationAngle, &M::GetRotationAngle),
        MakeAccessor<M>("foreground", &M::SetForeground, &M::GetForeground),
        MakeAccessor<M>("background", &M::SetBackground, &M::GetBackground),
        MakeAccessor<M>("foregroundTilt", &M::SetForegroundTilt, &M::GetForegroundTilt),
        MakeAccessor<M>("backgroundTilt", &M::SetBackgroundTilt, &M::GetBackgroundTilt));
};

// A default-constructed shape mask, made on first use: the reference inside every mask map.
EFFECT_SETTINGS_EXPORT const Proc::SettingsEffectShapeMask& DefaultShapeMask();

// Reads the twelve keys of the tree's map into mask.
EFFECT_SETTINGS_EXPORT void ReadShapeMaskFields(const ReadOptions& options, const PropertyTree& tree,
                                                Proc::SettingsEffectShapeMask& mask);
// Writes the twelve keys into map, keeping its other keys.
EFFECT_SETTINGS_EXPORT void WriteShapeMaskFields(const Proc::SettingsEffectShapeMask& mask, PropertyTree::Map& map,
                                                 const WriteOptions& options);
// Empties the tree first when reset is set, makes it a map and writes the twelve keys.
EFFECT_SETTINGS_EXPORT void WriteShapeMaskFieldsToTree(const WriteOptions& options,
                                                       const Proc::SettingsEffectShapeMask& mask, PropertyTree& tree);

// One key each, for a class that keeps a mask's keys in a map of its own.
EFFECT_SETTINGS_EXPORT void ReadShapeMaskShape(const ReadOptions& options, const PropertyTree::Map& map,
                                               Proc::SettingsEffectShapeMask& mask);
EFFECT_SETTINGS_EXPORT void ReadShapeMaskThresholdMode(const ReadOptions& options, const PropertyTree::Map& map,
                                                       Proc::SettingsEffectShapeMask& mask);
// key: one of the eight double keys.
EFFECT_SETTINGS_EXPORT void ReadShapeMaskDouble(const ReadOptions& options, const PropertyTree::Map& map,
                                                std::string_view key, Proc::SettingsEffectShapeMask& mask);
// key: "foreground" or "background".
EFFECT_SETTINGS_EXPORT void ReadShapeMaskInt(const ReadOptions& options, const PropertyTree::Map& map,
                                             std::string_view key, Proc::SettingsEffectShapeMask& mask);

} // namespace PhotoCore
