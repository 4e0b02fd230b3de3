#pragma once

#include <functional>
#include <string>

namespace ExternalStimulus {

// An action proposed to a gateway: its name and what carries it out.
struct Action
{
    std::string name;
    std::function<void()> callback;
};

} // namespace ExternalStimulus
