#pragma once

#include "Kaleon/IWorkspaceController.h"

#include <QString>

#include <functional>

namespace Kaleon {

// Whether a start is to bring the last session back: "Save last session" is ticked in the
// preferences and a session is stored.
bool LastSessionStored();

// The session of the picture viewer: the picture shown. Saving it stores a session file naming
// the picture and the application settings naming that file, which the controller helper's
// RestoreSession reads; with "Save last session" not ticked, or no picture shown, it forgets the
// stored session instead, except while the picture it names is still being read back. Save
// throws Tarsel::Exception when the file cannot be written.
class LastSession final : public IWorkspaceSession
{
public:
    explicit LastSession(std::function<QString()> currentFile);
    ~LastSession() override;

    std::string GetName() const override;
    void Save() override;
    void OnRestoreRequested() override;

    // Whether the stored session's picture is being read to be shown: until it shows, Save leaves
    // the stored session as it is, as nothing has taken its place.
    void SetRestoring(bool restoring) { m_restoring = restoring; }

private:
    std::function<QString()> m_currentFile;
    bool m_restoring = false;
};

} // namespace Kaleon
