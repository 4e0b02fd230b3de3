#pragma once

#include "CoreSettingsGlobal.h"
#include "Interfaces/IBlender.h"
#include "Interfaces/ISettingsPainter.h"
#include "PhotoUtil/ISerializable.h"
#include "Proc/CropInfo.h"
#include "PropertyTree.h"

#include <memory>

namespace PhotoCore {

// What the engine keeps with a painted mask: a crop rectangle, and the painter that drew the
// mask with the blend initializer it is applied with. Copies share the painter settings.
//
// Saved as a map that holds only these keys: "cropInfo" {left, right, top, bottom: those not
// 0}, absent when all are 0; and always "info" {"blenderSettings" when the initializer is
// not the default one, "painterSettings" (the painter's map with its class id under "name")
// when a painter is set}.
struct CORE_SETTINGS_EXPORT MaskInfo : PhotoUtil::ISerializable
{
    struct CORE_SETTINGS_EXPORT MaskInfoEx
    {
        std::shared_ptr<const ISettingsPainter> m_painterSettings;
        Blender::IBlender::Initializer m_blenderSettings;

        // No painter; the default initializer is MaskIndexed, colour 00 00 00 FF, no honest alpha.
        MaskInfoEx(Blender::IBlender::Initializer blenderSettings = Blender::IBlender::Initializer());
        MaskInfoEx(std::shared_ptr<const ISettingsPainter> painterSettings,
                   Blender::IBlender::Initializer blenderSettings);
    };

    Proc::CropInfo m_cropInfo;
    MaskInfoEx m_info;

    MaskInfo() = default;
    MaskInfo(Proc::CropInfo cropInfo, MaskInfoEx info);
    MaskInfo(const MaskInfo&) = default;
    MaskInfo(MaskInfo&&) = default;
    MaskInfo& operator=(const MaskInfo&) = default;
    MaskInfo& operator=(MaskInfo&&) = default;
    ~MaskInfo() override;

    // Replaces whatever the tree held.
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map; absent keys restore the defaults (an absent "painterSettings"
    // empties the painter). A painter map without "name" throws std::out_of_range, an unknown
    // painter class id Tarsel::Exception; what was read before stays read.
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore
