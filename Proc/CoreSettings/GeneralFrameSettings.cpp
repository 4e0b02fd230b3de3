/*
 * Gives the frame path its constructor and sends both directions of serialisation through a
 * one-entry field table: every field is written, and only present ones are read.
 */
#include "GeneralFrameSettings.h"

#include "Util/KeptFields.h"

namespace PhotoCore {

GeneralFrameSettings::GeneralFrameSettings(const std::string& fileName)
    : m_fileName(fileName)
{
}

GeneralFrameSettings::~GeneralFrameSettings() = default;

void GeneralFrameSettings::Serialize(PropertyTree& tree) const
{
    WriteAllFields(*this, tree);
}

void GeneralFrameSettings::Deserialize(const PropertyTree& tree)
{
    ReadPresentFields(*this, tree);
}

} // namespace PhotoCore
