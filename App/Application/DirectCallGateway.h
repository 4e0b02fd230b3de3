#pragma once

#include "ApplicationExport.h"

#include "ExternalStimulus/IGateway.h"

namespace ExternalStimulus {

// The default gateway: carries out every proposed action at once, on the caller's thread, and
// never blocks or cancels anything.
class APPLICATION_EXPORT DirectCallGateway : public IGateway
{
public:
    ~DirectCallGateway() override;
    // Calls the action's callback before returning; an action without one does nothing.
    void ProposeAction(const Action& action) override;
    void CancelActions(const std::string& name) override;
    bool IsBlockedActions(const std::string& name) const override;
};

} // namespace ExternalStimulus
