/*
 * Implements the frame-properties record. The constructor fills the five fields, and Clone copies
 * them through the copy constructor. Serialize and Deserialize hand the object to the field writer
 * and reader, which walk the fields listed in the header's field table.
 */
#include "CustomFrameSettings.h"

namespace PhotoCore {

CustomFrameSettings::CustomFrameSettings(Proc::PixFmt pixFmt, const Conf::FrameInfo& frameInfo,
                                         const Proc::Color& color, std::string settingsName, std::string fileName)
    : m_pixFmt(pixFmt)
    , m_frameInfo(frameInfo)
    , m_color(color)
    , m_settingsName(std::move(settingsName))
    , m_fileName(fileName)
{
}

CustomFrameSettings::~CustomFrameSettings() = default;

const std::string& CustomFrameSettings::GetClassId() const
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::string classId = "CustomFrameSettings";
    return classId;
}

std::shared_ptr<CustomFrameSettings> CustomFrameSettings::Clone() const
{
    return std::make_shared<CustomFrameSettings>(*this);
}

void CustomFrameSettings::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, WriteOptions{true, true});
}

void CustomFrameSettings::Deserialize(const PropertyTree& tree)
{
    // The tree's map is fetched before any field is read.
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

bool CustomFrameSettings::operator==(const CustomFrameSettings& other) const
{
    return static_cast<const PhotoUtil::ISerializable&>(*this) == other && m_pixFmt == other.m_pixFmt
        && m_frameInfo == other.m_frameInfo && m_color == other.m_color && m_settingsName == other.m_settingsName
        && m_fileName == other.m_fileName;
}

} // namespace PhotoCore
