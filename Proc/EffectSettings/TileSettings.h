#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "TileSettingsStub.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace PhotoCore {

// The tile effect: effects applied before, effects applied after, and a grid of cells each
// holding effects of its own. Its parameters are other effects, so it keeps them itself
// (its record is an empty stub), copies them deeply, compares them by value and has no
// properties by name.
class EFFECT_SETTINGS_EXPORT TileSettings : public EffectSettingsOneInputReflection<TileSettingsStub, TileSettings>
{
public:
    using Effects = std::vector<std::shared_ptr<IEffectSettings>>;

    // One row of the grid: its cells from the first column on.
    struct EffectRow
    {
        std::vector<Effects> m_cols;
    };

    TileSettings();
    // A grid of height rows of width empty cells.
    TileSettings(std::size_t width, std::size_t height);
    explicit TileSettings(const TileSettingsStub& stub);
    // Every nested effect is cloned: a copy shares none with its source.
    TileSettings(const TileSettings& other);
    TileSettings& operator=(const TileSettings& other);
    ~TileSettings() override;

    static std::shared_ptr<TileSettings> Create(std::size_t width, std::size_t height);
    using EffectSettingsOneInputReflection::Create;

    Effects& Pre() { return m_pre; }
    const Effects& Pre() const { return m_pre; }
    Effects& Post() { return m_post; }
    const Effects& Post() const { return m_post; }
    // The effects of one cell; std::out_of_range outside the grid, also for a short row.
    Effects& Effect(std::size_t column, std::size_t row);
    const Effects& Effect(std::size_t column, std::size_t row) const;

    // The cell count of the first row (rows read from a tree may differ), and the row count.
    std::size_t GetWidth() const;
    std::size_t GetHeight() const;
    // Replaces the whole grid by empty cells, also at the same size; pre and post stay.
    void SetSize(std::size_t width, std::size_t height);

    void Serialize(PropertyTree& tree) const override;
    // A failing nested effect leaves what was read before it, up to the last whole row.
    void Deserialize(const PropertyTree& tree) override;
    // By value and by position; empty entries equal only empty ones, and rows of different
    // cell counts differ.
    bool operator==(const TileSettings& other) const override;
    using EffectSettingsOneInputReflection::operator==;

private:
    friend struct FieldTable<TileSettings>;

    void CopyFrom(const TileSettings& source);

    Effects m_pre;
    Effects m_post;
    std::vector<EffectRow> m_effectRows;
};

// Registers the tile effect with the factory; run once at load, after the factory's table.
EFFECT_SETTINGS_EXPORT bool RegisterTileSettingsStub();

template <>
struct FieldTable<TileSettings::EffectRow>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(TileSettings::EffectRow, m_cols));
};

// "pre" and "post" are left out when empty, a row's "cols" when the row has no cells;
// "effectRows" is always written.
template <>
struct FieldTable<TileSettings>
{
    struct AlwaysWrittenRows : Codec<std::vector<TileSettings::EffectRow>>
    {
        static constexpr bool kAlwaysWritten = true;
    };

    using R = TileSettings;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_pre), KALEON_FIELD(R, m_post),
                                                     KALEON_FIELD_AS(R, m_effectRows, AlwaysWrittenRows));
};

} // namespace PhotoCore
