/*
 * Field tables and codecs that save a mask record. The crop rectangle goes through its plain
 * fields, and the info block goes through a nested codec that always writes it. Inside that block,
 * the initializer and the painter each use a codec that calls the member's own serialization.
 * Serialize and Deserialize pass the whole record to the shared field writer and reader.
 */
#include "ShapeInfo/MaskInfo.h"

#include "FieldTable.h"

#include <utility>

namespace PhotoCore {

namespace {

// A member that reads and writes itself, compared by its own operator==.
template <class T>
struct SerializableCodec : CodecBase
{
    static void Read(const PropertyTree& node, T& value, const ReadOptions&) { value.Deserialize(node); }
    static void Write(PropertyTree& node, const T& value, const WriteOptions&) { value.Serialize(node); }
    static bool Equal(const T& a, const T& b) { return a == b; }
};

// The painter through the painter registry; only an empty pointer equals the default.
struct PainterCodec : CodecBase
{
    using Pointer = std::shared_ptr<const ISettingsPainter>;

    static void Read(const PropertyTree& node, Pointer& value, const ReadOptions&)
    {
        // DeserializePtr fills a pointer to a mutable painter, so the result is read into one and
        // then moved into the const pointer the record holds.
        std::shared_ptr<ISettingsPainter> painter;
        ISettingsPainter::DeserializePtr(node, painter);
        value = std::move(painter);
    }
    static void Write(PropertyTree& node, const Pointer& value, const WriteOptions&)
    {
        ISettingsPainter::SerializePtr(node, value);
    }
    // Pointers are compared, not the painters' settings. Copies that share a painter are equal,
    // while two painters read separately are not, and any set painter differs from the empty
    // default and is written.
    static bool Equal(const Pointer& a, const Pointer& b) { return a == b; }
};

} // namespace

} // namespace PhotoCore

template <>
struct PhotoCore::FieldTable<Proc::CropInfo>
{
    using R = Proc::CropInfo;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_left), KALEON_FIELD(R, m_right),
                                                     KALEON_FIELD(R, m_top), KALEON_FIELD(R, m_bottom));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::MaskInfo::MaskInfoEx>
{
    using R = MaskInfo::MaskInfoEx;
    // The initializer first, as the stored format reads it.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD_AS(R, m_blenderSettings, SerializableCodec<Blender::IBlender::Initializer>),
                        KALEON_FIELD_AS(R, m_painterSettings, PainterCodec));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::MaskInfo>
{
    using R = MaskInfo;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_cropInfo), KALEON_FIELD_AS(R, m_info, AlwaysWrittenNestedCodec<MaskInfo::MaskInfoEx>));
};

namespace PhotoCore {

MaskInfo::MaskInfoEx::MaskInfoEx(Blender::IBlender::Initializer blenderSettings)
    : m_blenderSettings(std::move(blenderSettings))
{
}

MaskInfo::MaskInfoEx::MaskInfoEx(std::shared_ptr<const ISettingsPainter> painterSettings,
                                 Blender::IBlender::Initializer blenderSettings)
    : m_painterSettings(std::move(painterSettings)), m_blenderSettings(std::move(blenderSettings))
{
}

MaskInfo::MaskInfo(Proc::CropInfo cropInfo, MaskInfoEx info)
    : m_cropInfo(cropInfo), m_info(std::move(info))
{
}

MaskInfo::~MaskInfo() = default;

void MaskInfo::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, WriteOptions{true, true});
}

void MaskInfo::Deserialize(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

} // namespace PhotoCore
