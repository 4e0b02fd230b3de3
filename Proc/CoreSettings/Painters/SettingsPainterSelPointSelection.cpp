/*
 * Implements the point-selection painter. A field table saves and loads the segmentation effect,
 * radius, threshold, eraser flag and a byte-packed last selection after the base painter's keys.
 * CreateEraser and Reset pick the threshold from the eraser flag. The blender accessors hand out
 * the painter itself and its own initializer.
 */
#include "Painters/SettingsPainterSelPointSelection.h"

#include "Painters/PainterFields.h"
#include "Painters/PointSegmentationFields.h"

#include <cstddef>

namespace PhotoCore {

// WriteFields and ReadFields walk kEntries in tuple order; the custom LastSelection entry uses the
// two functions defined here.
template <>
struct FieldTable<SettingsPainterSelPointSelection>
{
    using R = SettingsPainterSelPointSelection;

    // The last selection as raw bytes: each value little-endian, four bytes a value.
    static void WriteLastSelection(const R& painter, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        const auto& values = painter.m_effect.m_lastSelection;
        // An empty selection writes no key, so a later read keeps whatever selection the reading
        // painter already holds.
        if (values.empty())
            return;
        std::string bytes;
        bytes.reserve(values.size() * 4);
        for (const std::uint32_t value : values) {
            // Lowest byte first: for example, the value 0x01020304 becomes the bytes 04 03 02 01.
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>(value >> shift));
        }
        map[key] = PropertyTree(PropertyTreeScalar(std::move(bytes)));
    }
    static void ReadLastSelection(R& painter, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        const auto it = map.find(key);
        if (it == map.end())
            return;
        const std::string& bytes = it->second.getScalar().toString();
        if (bytes.empty())
            return;
        auto& values = painter.m_effect.m_lastSelection;
        // Cleared only once a non-empty string is found, so an absent or empty key leaves the old
        // values in place.
        values.clear();
        // The at + 4 <= size test drops a trailing partial group: 10 bytes give two values and
        // ignore the last 2.
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            std::uint32_t value = 0;
            for (int i = 0; i < 4; ++i)
                value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
            values.push_back(value);
        }
    }

    // The effect goes through a codec that always writes it; the other plain fields follow, and
    // the custom byte entry comes last.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD_AS(R, m_effect, AlwaysWrittenNestedCodec<Proc::SettingsEffectPointSegmentation>),
                        KALEON_FIELD(R, m_radius), KALEON_FIELD(R, m_threshold), KALEON_FIELD(R, m_isEraser),
                        MakeCustom<R>("LastSelection", &ReadLastSelection, &WriteLastSelection));
};

std::shared_ptr<SettingsPainterSelPointSelection> SettingsPainterSelPointSelection::CreateEraser()
{
    auto eraser = Create();
    eraser->m_isEraser = true;
    // Reset must run after the flag is set, or the threshold would stay at 168 instead of the
    // eraser's 94.
    eraser->Reset();
    return eraser;
}

const std::string& SettingsPainterSelPointSelection::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainterSelPointSelection::Serialize(PropertyTree& tree) const
{
    // Base painter keys go first, then this painter's fields into the same tree.
    SettingsPainter::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterSelPointSelection::Deserialize(const PropertyTree& tree)
{
    SettingsPainter::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

void SettingsPainterSelPointSelection::Reset()
{
    m_effect = Proc::SettingsEffectPointSegmentation();
    m_radius = DEFAULT_RADIUS;
    m_threshold = m_isEraser ? DEFAULT_ERASER_THRESHOLD : DEFAULT_THRESHOLD;
}

Blender::IBlenderSettingsSetter* SettingsPainterSelPointSelection::GetBlenderSettingsSetter()
{
    // The painter itself implements the blend-settings interface, so no separate object is
    // involved.
    return this;
}

const Blender::IBlenderSettingsSetter* SettingsPainterSelPointSelection::GetBlenderSettingsSetter() const
{
    return this;
}

const Blender::IBlender::Initializer& SettingsPainterSelPointSelection::GetBlenderInitializer() const
{
    return m_blenderInitializer;
}

void SettingsPainterSelPointSelection::SetBlenderInitializer(const Blender::IBlender::Initializer& initializer)
{
    m_blenderInitializer = initializer;
}

} // namespace PhotoCore
