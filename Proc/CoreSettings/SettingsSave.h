#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "MetadataSettings.h"
#include "PhotoUtil/IFormatSettings.h"
#include "PhotoUtil/ISerializable.h"
#include "Proc/Settings.h"

#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

// One save of an edited photo. Only the file settings, the codec id, the thumbnail flag and
// the format settings are stored; the three save flags, the effect video settings and the
// metadata live only with the object. Copies share both pointer lists and copy the metadata.
class CORE_SETTINGS_EXPORT SettingsSave : public PhotoUtil::ISerializable
{
public:
    using FormatList = PhotoUtil::IFormatSettings::List;
    using EffectVideoList = std::vector<std::shared_ptr<Proc::Settings>>;

    // The target file.
    struct FileSettings
    {
        std::string m_fileName;
        std::string m_fileExt;

        bool operator==(const FileSettings& other) const
        {
            return m_fileName == other.m_fileName && m_fileExt == other.m_fileExt;
        }
    };

    SettingsSave();
    SettingsSave(const SettingsSave& other);
    SettingsSave& operator=(const SettingsSave& other);
    // Moves the strings and both lists (the source's lists are left empty); copies the flags
    // and the metadata.
    SettingsSave(SettingsSave&& other);
    SettingsSave& operator=(SettingsSave&& other);
    ~SettingsSave() override;

    const std::string& GetFileName() const { return m_fileSettings.m_fileName; }
    void SetFileName(const std::string& fileName) { m_fileSettings.m_fileName = fileName; }
    const std::string& GetFileExt() const { return m_fileSettings.m_fileExt; }
    void SetFileExt(const std::string& fileExt) { m_fileSettings.m_fileExt = fileExt; }
    const std::string& GetCodecID() const { return m_codecID; }
    void SetCodecID(const std::string& codecId) { m_codecID = codecId; }

    bool GetSaveThumbnail() const { return m_saveThumbnail; }
    void SetSaveThumbnail(bool save) { m_saveThumbnail = save; }
    bool GetWaitMode() const { return m_waitMode; }
    void SetWaitMode(bool wait) { m_waitMode = wait; }
    bool GetForceSuffix() const { return m_forceSuffix; }
    void SetForceSuffix(bool force) { m_forceSuffix = force; }
    bool GetOpenNewFile() const { return m_openNewFile; }
    void SetOpenNewFile(bool open) { m_openNewFile = open; }

    const FormatList& GetFormatSettings() const { return m_formatSettings; }
    void SetFormatSettings(const FormatList& settings) { m_formatSettings = settings; }
    // Puts the setting into the list as the photo utility library places it.
    void SetFormatSetting(const std::shared_ptr<PhotoUtil::IFormatSettings>& setting);

    const EffectVideoList& GetEffectsVideoSettings() const { return m_effectsVideoSettings; }
    // Appends, null and duplicates included.
    void AddEffectVideoSetting(std::shared_ptr<Proc::Settings> settings);

    const MetadataSettings& GetMetadataSettings() const { return m_metadataSettings; }
    void SetMetadataSettings(const MetadataSettings& settings) { m_metadataSettings = settings; }

    // Keeps the tree's keys; writes "fileSettings" always (its non-empty strings), "codecID"
    // when not empty, "saveThumbnail" only when false, then the format settings.
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map; absent keys take the defaults. The format settings key is
    // required (std::out_of_range "invalid map<K, T> key"). What is not stored is kept.
    void Deserialize(const PropertyTree& tree) override;

private:
    friend struct FieldTable<SettingsSave>;

    FileSettings m_fileSettings;
    std::string m_codecID;
    bool m_saveThumbnail = true;
    bool m_waitMode = true;
    bool m_forceSuffix = false;
    bool m_openNewFile = true;
    EffectVideoList m_effectsVideoSettings;
    FormatList m_formatSettings;
    MetadataSettings m_metadataSettings;
};

template <>
struct FieldTable<SettingsSave::FileSettings>
{
    using R = SettingsSave::FileSettings;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_fileName), KALEON_FIELD(R, m_fileExt));
};

template <>
struct FieldTable<SettingsSave>
{
    using R = SettingsSave;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD_AS(R, m_fileSettings, AlwaysWrittenNestedCodec<SettingsSave::FileSettings>),
                        KALEON_FIELD(R, m_codecID), KALEON_FIELD(R, m_saveThumbnail));
};

} // namespace PhotoCore
