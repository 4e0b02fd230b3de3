/*
 * Implements the brush settings' class id, their field-table serialisation and their equality.
 */
#include "SettingsBrush.h"

namespace PhotoCore {

SettingsBrush::~SettingsBrush() = default;

const std::string& SettingsBrush::GetClassId() const
{
    return CLASS_ID;
}

void SettingsBrush::Serialize(PropertyTree& tree) const
{
    // Both write options on, matching the header's contract of emptying the tree and leaving out
    // defaults.
    WriteFields(*this, tree, WriteOptions{true, true});
}

void SettingsBrush::Deserialize(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

bool SettingsBrush::operator==(const SettingsBrush& other) const
{
    // The base comparison runs first and short-circuits the field checks.
    return static_cast<const PhotoUtil::ISerializable&>(*this) == other && m_coeff == other.m_coeff
        && m_size == other.m_size && m_smooth == other.m_smooth;
}

} // namespace PhotoCore
