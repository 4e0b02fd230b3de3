/*
 * Implements the helper settings' copy, move, comparison and field-table-driven saving and
 * loading. Every special member and operator== handles the same four fields plus the serializable
 * base, so a new field has to be added to each of them as well as to the field table.
 */
#include "HelperSettings.h"

namespace PhotoCore {

HelperSettings::HelperSettings() = default;

HelperSettings::HelperSettings(const HelperSettings& other) = default;

HelperSettings::HelperSettings(HelperSettings&& other)
    : ISerializable(other)
    , m_undoSet(other.m_undoSet)
    , m_applyMode(std::move(other.m_applyMode))
    , m_maxWidth(other.m_maxWidth)
    , m_maxHeight(other.m_maxHeight)
{
    // A moved-from std::set is only "valid"; the empty state is part of the contract.
    other.m_applyMode.clear();
}

HelperSettings& HelperSettings::operator=(const HelperSettings& other)
{
    ISerializable::operator=(other);
    m_undoSet = other.m_undoSet;
    // Assigning an object to itself skips the set copy.
    if (&m_applyMode != &other.m_applyMode)
        m_applyMode = other.m_applyMode;
    m_maxWidth = other.m_maxWidth;
    m_maxHeight = other.m_maxHeight;
    return *this;
}

HelperSettings& HelperSettings::operator=(HelperSettings&& other)
{
    ISerializable::operator=(other);
    m_undoSet = other.m_undoSet;
    // Clearing first and then swapping hands over other's set and leaves other empty, as the move
    // constructor does.
    m_applyMode.clear();
    m_applyMode.swap(other.m_applyMode);
    m_maxWidth = other.m_maxWidth;
    m_maxHeight = other.m_maxHeight;
    return *this;
}

HelperSettings::~HelperSettings() = default;

const std::string& HelperSettings::GetClassId() const
{
    // Built once on the first call, so the returned reference stays valid for the rest of the
    // program.
    static const std::string CLASS_ID = "HelperSettings";
    return CLASS_ID;
}

void HelperSettings::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, WriteOptions{true, true});
}

void HelperSettings::Deserialize(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

bool HelperSettings::operator==(const HelperSettings& other) const
{
    return ISerializable::operator==(other) && m_undoSet == other.m_undoSet && m_applyMode == other.m_applyMode
        && m_maxWidth == other.m_maxWidth && m_maxHeight == other.m_maxHeight;
}

void HelperSettings::SetApplyModeFlag(ApplySetting flag, bool on)
{
    if (on)
        m_applyMode.insert(flag);
    else
        m_applyMode.erase(flag);
}

} // namespace PhotoCore
