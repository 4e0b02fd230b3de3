#pragma once

#include "ExternalStimulus/ActionStorage.h"
#include "ExternalStimulus/IGateway.h"

namespace ExternalStimulus {

// The gateway of the external-stimulus library: a proposed action runs at once unless its
// name is blocked or another action is running; otherwise it waits in the storage until it is
// run from there.
class EXTERNAL_STIMULUS_EXPORT Gateway : public IGateway
{
public:
    Gateway();
    ~Gateway() override;

    void ProposeAction(const Action& action) override;
    // Drops the waiting actions of the name.
    void CancelActions(const std::string& name) override;
    bool IsBlockedActions(const std::string& name) const override;

    ActionStorage& Storage();

private:
    ActionStorage m_storage;
};

} // namespace ExternalStimulus
