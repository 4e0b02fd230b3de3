#pragma once

#include "ExternalStimulus/Action.h"
#include "ExternalStimulusExport.h"

#include <string>

namespace ExternalStimulus {

// Where actions triggered from outside the program (links, messages, timers) are proposed; a
// gateway decides when to carry them out, and may block or cancel them by name.
class EXTERNAL_STIMULUS_EXPORT IGateway
{
public:
    virtual ~IGateway();
    virtual void ProposeAction(const Action& action) = 0;
    virtual void CancelActions(const std::string& name) = 0;
    virtual bool IsBlockedActions(const std::string& name) const = 0;
};

} // namespace ExternalStimulus
