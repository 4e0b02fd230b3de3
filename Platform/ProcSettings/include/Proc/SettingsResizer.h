#pragma once

#include "Conf/FrameInfo.h"
#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// How an image is resized: kept, scaled by a factor, or fitted into a frame.
class PROC_SETTINGS_EXPORT SettingsResizer : public SettingsRecord<SettingsResizer>
{
public:
    enum SizeModes : std::int32_t {
        enSizeOriginal = 0,
        enSizeFitWidth = 1,
        enSizeFitHeight = 2,
        enSizeCustomScale = 3,
        enSizeCustomFrame = 4,
    };
    // How the image meets a custom frame of another aspect.
    enum CustomModes : std::int32_t { enCustomStretch = 0, enCustomCrop = 1, enCustomPad = 2 };

    static const std::string CLASS_ID;

    SettingsResizer() = default;
    SettingsResizer(const SettingsResizer&) = default;
    SettingsResizer& operator=(const SettingsResizer&) = default;
    ~SettingsResizer() override;

    bool operator==(const SettingsResizer& other) const;
    bool operator!=(const SettingsResizer& other) const { return !(*this == other); }

    SizeModes GetSizeMode() const { return m_sizeMode; }
    void SetSizeMode(SizeModes mode) { m_sizeMode = mode; }
    CustomModes GetCustomMode() const { return m_customMode; }
    Conf::FrameInfo GetFrameInfo() const { return m_frameInfo; }
    double GetScaleFactor() const { return m_scaleFactor; }
    // Both switch the size mode to the one they set up.
    void SetCustomMode(CustomModes mode, Conf::FrameInfo frame);
    void SetCustomScale(double factor);

private:
    SizeModes m_sizeMode = enSizeOriginal;
    CustomModes m_customMode = enCustomPad;
    Conf::FrameInfo m_frameInfo;
    double m_scaleFactor = 1.0;
};

} // namespace Proc
