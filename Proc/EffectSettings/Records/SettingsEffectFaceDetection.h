#pragma once

#include "BaseSettingsModelFile.h"
#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Face.h"

#include <string>
#include <vector>

namespace Proc {

// Parameters of face detection: the model file, and the faces the engine found. The faces
// are results, not parameters: they are copied with the record but neither compared nor saved.
class EFFECT_SETTINGS_EXPORT SettingsEffectFaceDetection
    : public SettingsRecord<SettingsEffectFaceDetection, BaseSettingsModelFile>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_FACE_DETECTION";

    SettingsEffectFaceDetection() = default;
    SettingsEffectFaceDetection(const SettingsEffectFaceDetection&) = default;
    SettingsEffectFaceDetection& operator=(const SettingsEffectFaceDetection&) = default;
    ~SettingsEffectFaceDetection() override;

    // The model file only.
    bool operator==(const SettingsEffectFaceDetection& other) const
    {
        return BaseSettingsModelFile::operator==(other);
    }
    bool operator!=(const SettingsEffectFaceDetection& other) const { return !(*this == other); }

    const std::vector<Face>& GetFaces() const { return m_faces; }
    void SetFaces(const std::vector<Face>& faces) { m_faces = faces; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectFaceDetection>;

    std::vector<Face> m_faces;
};

} // namespace Proc

// Neither the model file nor the faces are saved or reached by name.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectFaceDetection>
{
    static constexpr auto kEntries = std::make_tuple();
};
