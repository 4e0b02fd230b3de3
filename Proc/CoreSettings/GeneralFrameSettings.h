#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"
#include "ioPath.h"

#include <string>

namespace PhotoCore {

// The file path of the frame that the core settings describe.
class CORE_SETTINGS_EXPORT GeneralFrameSettings : public PhotoUtil::ISerializable
{
public:
    GeneralFrameSettings() = default;
    explicit GeneralFrameSettings(const std::string& fileName);
    GeneralFrameSettings(const GeneralFrameSettings&) = default;
    GeneralFrameSettings(GeneralFrameSettings&&) = default;
    GeneralFrameSettings& operator=(const GeneralFrameSettings&) = default;
    GeneralFrameSettings& operator=(GeneralFrameSettings&&) = default;
    ~GeneralFrameSettings() override;

    const ioPath& GetFileName() const { return m_fileName; }
    void SetFileName(const ioPath& fileName) { m_fileName = fileName; }

    // Writes "fileName" (UTF-8) always, beside the tree's other keys.
    void Serialize(PropertyTree& tree) const override;
    // Reads "fileName" when the tree holds it; otherwise the path is kept.
    void Deserialize(const PropertyTree& tree) override;

private:
    friend struct FieldTable<GeneralFrameSettings>;

    ioPath m_fileName;
};

template <>
struct FieldTable<GeneralFrameSettings>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(GeneralFrameSettings, m_fileName));
};

} // namespace PhotoCore
