/*
 * Field tables and methods for the fields every shape carries. The tables name each field for the
 * shared field readers and writers that Serialize and Deserialize hand the record to, and the tab
 * goes through custom callbacks that store the tool by name.
 */
#include "ShapeInfo/InfoTypeBase.h"

#include "ShapeInfo/ShapeFields_p.h"

template <>
struct PhotoCore::EnumNames<PhotoCore::InfoTypeBase::ChangeType>
{
    using E = InfoTypeBase::ChangeType;
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {E::Regular, "Regular"},
        {E::GroupChangeActiveItem, "GroupChangeActiveItem"},
        {E::GroupChangeDependableItem, "GroupChangeDependableItem"},
    }};
    static constexpr E kFallback = E::Regular;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::InfoTypeBase>
{
    using R = InfoTypeBase;

    // The tab is written only when set and read only when present.
    static void ReadTab(R& info, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        if (const PropertyTree* node = map.lookup(key)) {
            std::string name;
            node->getScalar().convertTo(name);
            info.m_tabID = IToolsId::GetToolID(name);
        }
    }
    static void WriteTab(const R& info, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        if (info.m_tabID != IToolsId::NONE)
            map[key] = PropertyTree(PropertyTreeScalar(IToolsId::GetToolName(info.m_tabID)));
    }

    // Entry order is the order the fields are read and written; the tab entry is last, so "tabID"
    // follows the six plain fields.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_index), KALEON_FIELD(R, m_isVisible), KALEON_FIELD(R, m_presetID),
                        KALEON_FIELD(R, m_zValue), KALEON_FIELD(R, m_changeMode), KALEON_FIELD(R, m_isSaved),
                        MakeCustom<R>("tabID", &ReadTab, &WriteTab));
};

namespace PhotoCore {

InfoTypeBase::~InfoTypeBase() = default;

bool InfoTypeBase::operator==(const InfoTypeBase& other) const
{
    return m_isVisible == other.m_isVisible && m_presetID == other.m_presetID && m_zValue == other.m_zValue;
}

void InfoTypeBase::Serialize(PropertyTree& tree) const
{
    ShapeFields::WriteOwnFields(*this, tree);
}

void InfoTypeBase::Deserialize(const PropertyTree& tree)
{
    ShapeFields::ReadOwnFields(*this, tree);
}

void InfoTypeBase::Reset()
{
    // The change mode is saved before the whole record is overwritten with the default and put
    // back after, since the assignment would otherwise reset it to Regular as well.
    const ChangeType changeMode = m_changeMode;
    *this = DefaultRecord<InfoTypeBase>();
    m_changeMode = changeMode;
}

void InfoTypeBase::SetSaved(bool saved)
{
    m_isSaved = saved;
}

} // namespace PhotoCore
