#pragma once

#include "Proc/FaceParts.h"
#include "Proc/ProcSettingsExport.h"

#include <utility>

namespace Proc {

// The landmarks of one face found in a photo: a plain value made of the parts in
// FaceParts.h and a pair of frame points.
struct PROC_SETTINGS_EXPORT Face
{
    FaceOutline m_outline;
    FaceEyebrows m_eyebrows;
    FaceNose m_nose;
    FaceEyes m_eyes;
    FaceMouth m_mouth;
    std::pair<FacePoint, FacePoint> m_framePoints;

    // Every part and both frame points, exactly.
    bool operator==(const Face& other) const;
    bool operator!=(const Face& other) const { return !(*this == other); }

    // True for a face that holds nothing but the default parts and frame points.
    bool IsEmpty() const;
};

} // namespace Proc
