#pragma once

#include "Conf/FrameInfo.h"
#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"
#include "PixFmtNames.h"
#include "Proc/Color.h"
#include "Proc/PixFmt.h"
#include "Util/FrameInfoFields.h"
#include "ioPath.h"

#include <memory>
#include <string>

namespace PhotoCore {

// A frame described by its properties: pixel format, geometry, colour, a settings name and
// a file name.
class CORE_SETTINGS_EXPORT CustomFrameSettings : public PhotoUtil::ISerializable
{
public:
    CustomFrameSettings() = default;
    CustomFrameSettings(Proc::PixFmt pixFmt, const Conf::FrameInfo& frameInfo, const Proc::Color& color,
                        std::string settingsName, std::string fileName);
    CustomFrameSettings(const CustomFrameSettings&) = default;
    CustomFrameSettings& operator=(const CustomFrameSettings&) = default;
    ~CustomFrameSettings() override;

    Proc::PixFmt GetPixFmt() const { return m_pixFmt; }
    void SetPixFmt(Proc::PixFmt pixFmt) { m_pixFmt = pixFmt; }
    const Conf::FrameInfo& GetFrameInfo() const { return m_frameInfo; }
    void SetFrameInfo(const Conf::FrameInfo& frameInfo) { m_frameInfo = frameInfo; }
    const Proc::Color& GetColor() const { return m_color; }
    void SetColor(const Proc::Color& color) { m_color = color; }
    const std::string& GetSettingsName() const { return m_settingsName; }
    void SetSettingsName(const std::string& name) { m_settingsName = name; }
    const ioPath& GetFileName() const { return m_fileName; }
    void SetFileName(const ioPath& fileName) { m_fileName = fileName; }

    // "CustomFrameSettings".
    const std::string& GetClassId() const override;
    std::shared_ptr<CustomFrameSettings> Clone() const;

    // Empties the tree and writes the fields that differ from a default object; "frameInfo"
    // is a map of its non-zero values, left out when all are zero.
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map; absent keys restore the defaults. An unknown "pixFmt" reads as
    // None (-1). A "color" without a leading hex number throws std::invalid_argument
    // "invalid stoul argument", one beyond 32 bits std::out_of_range "stoul argument out of
    // range"; the fields before it are already read then.
    void Deserialize(const PropertyTree& tree) override;

    using PhotoUtil::ISerializable::operator==;
    // The serialisable comparison, then the five fields.
    virtual bool operator==(const CustomFrameSettings& other) const;
    bool operator!=(const CustomFrameSettings& other) const { return !(*this == other); }

private:
    friend struct FieldTable<CustomFrameSettings>;

    Proc::PixFmt m_pixFmt = Proc::PIX_FMT_BGR24;
    Conf::FrameInfo m_frameInfo;
    // Bytes 00 00 00 FF.
    Proc::Color m_color = Proc::Color::FromUnit(0xFF000000);
    std::string m_settingsName;
    ioPath m_fileName;
};

template <>
struct FieldTable<CustomFrameSettings>
{
    using R = CustomFrameSettings;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_pixFmt), KALEON_FIELD(R, m_frameInfo), KALEON_FIELD(R, m_color),
                        KALEON_FIELD(R, m_settingsName), KALEON_FIELD(R, m_fileName));
};

} // namespace PhotoCore
