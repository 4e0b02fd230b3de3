#pragma once

// Field-table helpers shared by the shape records (internal to the library).

#include "FieldTable.h"
#include "Proc/Geometry/Point.h"
#include "Proc/SettingsEffectTranspose.h"
#include "PropertyTree.h"

#include <array>
#include <string_view>

template <>
struct PhotoCore::FieldTable<Proc::Geometry::Point<double>>
{
    using P = Proc::Geometry::Point<double>;
    static constexpr auto kEntries = std::make_tuple(MakeField<P>("x", &P::x), MakeField<P>("y", &P::y));
};

namespace PhotoCore::ShapeFields {

inline constexpr double kPi = 3.141592653589793;

// The transpose type as 0..3: the stored angle keeps its sign modulo 4, so -1 is a
// three-quarter turn, for the position, the sizes and the group alike.
inline int TransposeType(const Proc::SettingsEffectTranspose& transpose)
{
    const int angle = static_cast<int>(transpose.GetAngle());
    return ((angle % 4) + 4) % 4;
}

// The name table of a dash style: the stroke's LineStyle and the text outline's OutlineStyle
// share their five enumerators and names.
template <class E>
constexpr std::array<EnumName<E>, 5> DashStyleNames()
{
    return {{
        {E::Solid, "Solid"},
        {E::Dash, "Dash"},
        {E::Dot, "Dot"},
        {E::DashDot, "DashDot"},
        {E::DashDotDot, "DashDotDot"},
    }};
}

// A shape record writes into the map its shape already holds (nothing is emptied) and skips
// defaults; it reads with reset, so absent keys restore defaults.
template <class R>
void WriteOwnFields(const R& record, PropertyTree& tree)
{
    WriteFields(record, tree, WriteOptions{false, true});
}

template <class R>
void ReadOwnFields(R& record, const PropertyTree& tree)
{
    ReadFields(record, tree.getMap(), ReadOptions{true});
}

// Defines R's Serialize and Deserialize: Base's keys, then R's own field table, all in the
// shape's one map.
#define KALEON_DEFINE_RENDERING_FIELDS(R, Base)                  \
    void R::Serialize(PropertyTree& tree) const                  \
    {                                                             \
        Base::Serialize(tree);                                    \
        ::PhotoCore::ShapeFields::WriteOwnFields(*this, tree);    \
    }                                                             \
    void R::Deserialize(const PropertyTree& tree)                 \
    {                                                             \
        Base::Deserialize(tree);                                  \
        ::PhotoCore::ShapeFields::ReadOwnFields(*this, tree);     \
    }

// A member record whose fields are written into the owner's map, not nested under a key
// (the stroke and the size records).
template <class R, auto Member>
struct InlineRecord
{
    static void Read(R& record, const PropertyTree::Map& map, std::string_view, const ReadOptions& options)
    {
        ReadFields(record.*Member, map, options);
    }
    static void Write(const R& record, PropertyTree::Map& map, std::string_view, const WriteOptions& options)
    {
        WriteFieldsInto(record.*Member, map, options);
    }
};

#define KALEON_INLINE_FIELDS(R, member) \
    ::PhotoCore::MakeCustomOf<R, ::PhotoCore::ShapeFields::InlineRecord<R, &R::member>>( \
        ::PhotoCore::detail::KeyOfMember(#member))

// A point saved as a sub-map {x, y} whose coordinates are skipped, and restored, against the
// outer record's default point (so a scale (1, 3) is written as {"y": 3} and {"y": 3}
// reads as (1, 3)), where a nested record would use the point type's own (0, 0).
template <class R, Proc::Geometry::Point<double> R::*Member>
struct PointField
{
    using P = Proc::Geometry::Point<double>;

    static void ReadCoordinate(const PropertyTree::Map& map, std::string_view key, double fallback, double& value,
                               const ReadOptions& options)
    {
        if (const PropertyTree* node = map.lookup(key))
            Codec<double>::Read(*node, value, options);
        else if (options.reset)
            value = fallback;
    }
    static void WriteCoordinate(PropertyTree::Map& map, std::string_view key, double value, double fallback,
                                const WriteOptions& options)
    {
        if (!options.skipDefaults || value != fallback)
            Codec<double>::Write(map[key], value, options);
    }

    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
    {
        const P& fallback = DefaultRecord<R>().*Member;
        P& point = record.*Member;
        const PropertyTree* node = map.lookup(key);
        if (node == nullptr) {
            if (options.reset)
                point = fallback;
            return;
        }
        const PropertyTree::Map& inner = node->getMap();
        ReadCoordinate(inner, "x", fallback.x, point.x, options);
        ReadCoordinate(inner, "y", fallback.y, point.y, options);
    }
    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
    {
        const P& fallback = DefaultRecord<R>().*Member;
        const P& point = record.*Member;
        if (options.skipDefaults && point == fallback)
            return;
        PropertyTree& node = map[key];
        if (options.reset)
            node = PropertyTree();
        PropertyTree::Map& inner = node.convertToMap();
        WriteCoordinate(inner, "x", point.x, fallback.x, options);
        WriteCoordinate(inner, "y", point.y, fallback.y, options);
    }
};

#define KALEON_POINT_FIELD(R, member) \
    ::PhotoCore::MakeCustomOf<R, ::PhotoCore::ShapeFields::PointField<R, &R::member>>( \
        ::PhotoCore::detail::KeyOfMember(#member))

} // namespace PhotoCore::ShapeFields
