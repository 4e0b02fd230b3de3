/*
 * Implements the save settings. The copy operations are defaulted, while the moves are written
 * out: they move strings and containers and copy the flags and metadata settings. Serialisation
 * pairs the field table with a separate format-settings sub-tree.
 */
#include "SettingsSave.h"

namespace PhotoCore {

SettingsSave::SettingsSave() = default;

SettingsSave::SettingsSave(const SettingsSave& other) = default;

SettingsSave& SettingsSave::operator=(const SettingsSave& other) = default;

// The flags and the metadata settings are copied, not moved, so the moved-from object still holds
// them.
SettingsSave::SettingsSave(SettingsSave&& other)
    : ISerializable(std::move(other))
    , m_fileSettings(std::move(other.m_fileSettings))
    , m_codecID(std::move(other.m_codecID))
    , m_saveThumbnail(other.m_saveThumbnail)
    , m_waitMode(other.m_waitMode)
    , m_forceSuffix(other.m_forceSuffix)
    , m_openNewFile(other.m_openNewFile)
    , m_effectsVideoSettings(std::move(other.m_effectsVideoSettings))
    , m_formatSettings(std::move(other.m_formatSettings))
    , m_metadataSettings(other.m_metadataSettings)
{
}

SettingsSave& SettingsSave::operator=(SettingsSave&& other)
{
    if (this != &other) {
        // The metadata settings are assigned first here, whereas the move constructor takes them
        // last.
        m_metadataSettings = other.m_metadataSettings;
        m_fileSettings = std::move(other.m_fileSettings);
        m_codecID = std::move(other.m_codecID);
        m_saveThumbnail = other.m_saveThumbnail;
        m_waitMode = other.m_waitMode;
        m_forceSuffix = other.m_forceSuffix;
        m_openNewFile = other.m_openNewFile;
        m_effectsVideoSettings = std::move(other.m_effectsVideoSettings);
        // Clearing after the move leaves the source lists empty, because a moved-from container is
        // only valid but unspecified.
        other.m_effectsVideoSettings.clear();
        m_formatSettings = std::move(other.m_formatSettings);
        other.m_formatSettings.clear();
    }
    return *this;
}

SettingsSave::~SettingsSave() = default;

void SettingsSave::SetFormatSetting(const std::shared_ptr<PhotoUtil::IFormatSettings>& setting)
{
    // Delegates to IFormatSettings, which decides how the setting is placed in the list.
    PhotoUtil::IFormatSettings::SetFormatSetting(m_formatSettings, setting);
}

void SettingsSave::AddEffectVideoSetting(std::shared_ptr<Proc::Settings> settings)
{
    // Any pointer, null included, is appended as it is.
    m_effectsVideoSettings.push_back(std::move(settings));
}

void SettingsSave::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, WriteOptions{false, true});
    // The format settings go under their own key, written after the table fields.
    PhotoUtil::IFormatSettings::SerializeFormatSettings(tree[PhotoUtil::IFormatSettings::FORMAT_SETTINGS],
                                                        m_formatSettings);
}

void SettingsSave::Deserialize(const PropertyTree& tree)
{
    // ReadOptions true, the same option SettingsBrush uses.
    ReadFields(*this, tree.getMap(), ReadOptions{true});
    // Read after the table fields, from the same key the writer uses.
    PhotoUtil::IFormatSettings::DeserializeFormatSettings(tree[PhotoUtil::IFormatSettings::FORMAT_SETTINGS],
                                                          m_formatSettings);
}

} // namespace PhotoCore
