/*
 * Implements the tile effect, whose parameters are whole effects held as shared pointers: pre and
 * post lists and a grid of rows of cells. Copying goes through CopyFrom, which clones every nested
 * effect with Cloned, while equality walks the same structure with SameEffects, position by
 * position. Serialize and Deserialize run the base first and then the field table over the same
 * map. The factory builds this class for the stub's id once RegisterTileSettingsStub has run.
 */
#include "TileSettings.h"

namespace PhotoCore {

namespace {

// Clones each entry in order and keeps a null entry as null at its place, so positions still line
// up for SameEffects.
TileSettings::Effects Cloned(const TileSettings::Effects& effects)
{
    TileSettings::Effects copies;
    copies.reserve(effects.size());
    for (const auto& effect : effects)
        copies.push_back(effect ? effect->Clone() : nullptr);
    return copies;
}

// Lists of different lengths differ at once; otherwise each pair at the same index goes through
// IEffectSettings::Equals, so order matters: [A, B] does not equal [B, A].
bool SameEffects(const TileSettings::Effects& a, const TileSettings::Effects& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!IEffectSettings::Equals(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

TileSettings::TileSettings()
    : EffectSettingsOneInputReflection(TileSettingsStub())
{
}

TileSettings::TileSettings(std::size_t width, std::size_t height)
    : TileSettings()
{
    // The empty grid is built after the stub record is in place; (2, 3) gives three rows of two
    // empty cells each.
    SetSize(width, height);
}

TileSettings::TileSettings(const TileSettingsStub& stub)
    : EffectSettingsOneInputReflection(stub)
{
}

// The base part is copied like every other class's, so a clone keeps its application hints.
TileSettings::TileSettings(const TileSettings& other)
    : EffectSettingsOneInputReflection(other)
{
    // The members start empty here, so CopyFrom fills them with clones instead of sharing the
    // source's pointers.
    CopyFrom(other);
}

TileSettings& TileSettings::operator=(const TileSettings& other)
{
    if (this != &other) {
        // The base part is assigned first, then the nested effects are deep-copied.
        EffectSettingsOneInputReflection::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

TileSettings::~TileSettings() = default;

std::shared_ptr<TileSettings> TileSettings::Create(std::size_t width, std::size_t height)
{
    return std::make_shared<TileSettings>(width, height);
}

TileSettings::Effects& TileSettings::Effect(std::size_t column, std::size_t row)
{
    // The row is checked before the column, so a column past the end of a short row throws as
    // well.
    return m_effectRows.at(row).m_cols.at(column);
}

const TileSettings::Effects& TileSettings::Effect(std::size_t column, std::size_t row) const
{
    return m_effectRows.at(row).m_cols.at(column);
}

std::size_t TileSettings::GetWidth() const
{
    // With no rows the width is 0, so SetSize(3, 0) reads back as 0 by 0.
    return m_effectRows.empty() ? 0 : m_effectRows.front().m_cols.size();
}

std::size_t TileSettings::GetHeight() const
{
    return m_effectRows.size();
}

void TileSettings::SetSize(std::size_t width, std::size_t height)
{
    m_effectRows.assign(height, EffectRow{std::vector<Effects>(width)});
}

// Each row keeps its own cell count, so a grid read with ragged rows copies safely.
void TileSettings::CopyFrom(const TileSettings& source)
{
    m_pre = Cloned(source.m_pre);
    m_post = Cloned(source.m_post);
    // The new grid is built apart and moved in only once every cell is cloned.
    std::vector<EffectRow> rows;
    rows.reserve(source.m_effectRows.size());
    for (const EffectRow& row : source.m_effectRows) {
        EffectRow& copy = rows.emplace_back();
        copy.m_cols.reserve(row.m_cols.size());
        for (const Effects& cell : row.m_cols)
            copy.m_cols.push_back(Cloned(cell));
    }
    m_effectRows = std::move(rows);
}

void TileSettings::Serialize(PropertyTree& tree) const
{
    EffectSettings::Serialize(tree);
    // The base part is written first; the field table then adds pre, post and effectRows into the
    // same map.
    WriteFieldsInto(*this, tree.getMap(), WriteOptions{false, true});
}

void TileSettings::Deserialize(const PropertyTree& tree)
{
    EffectSettings::Deserialize(tree);
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

bool TileSettings::operator==(const TileSettings& other) const
{
    // Pre and post are compared first, then the row counts, then each row's cell count and each
    // cell; a 2×1 and a 1×2 grid differ at the row count.
    if (!SameEffects(m_pre, other.m_pre) || !SameEffects(m_post, other.m_post))
        return false;
    if (m_effectRows.size() != other.m_effectRows.size())
        return false;
    for (std::size_t row = 0; row < m_effectRows.size(); ++row) {
        const std::vector<Effects>& cells = m_effectRows[row].m_cols;
        const std::vector<Effects>& otherCells = other.m_effectRows[row].m_cols;
        if (cells.size() != otherCells.size())
            return false;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (!SameEffects(cells[column], otherCells[column]))
                return false;
        }
    }
    return true;
}

bool RegisterTileSettingsStub()
{
    // Maps the stub's class id to TileSettings::CreateBase; the function always returns true.
    IEffectSettings::RegisterFactory(TileSettingsStub::CLASS_ID, &TileSettings::CreateBase);
    return true;
}

} // namespace PhotoCore
