#pragma once

#include "ExternalStimulus/Action.h"
#include "ExternalStimulusExport.h"

#include <list>
#include <set>
#include <string>
#include <vector>

namespace ExternalStimulus {

// Actions kept by name until they are run or dropped, with names that may be blocked. An action
// runs at most once: Exec removes what it runs. A blocked name is kept and not run. A callback
// may add, run or block actions on the same storage; what it adds waits for the next Exec.
// One thread at a time.
class EXTERNAL_STIMULUS_EXPORT ActionStorage
{
public:
    ActionStorage();
    ~ActionStorage();

    // Keeps the action after the others; a second one of a name is kept too.
    void Add(const Action& action);
    // Drops every action of the name.
    void Remove(const std::string& name);
    // Runs and removes every action of the name, unless the name is blocked. An exception of a
    // callback passes through; the actions of the name are removed all the same.
    void Exec(const std::string& name);
    // Exec of every name that is not blocked, in the order the actions were added.
    void ExecAll();
    void Clear();
    // Blocks or unblocks the names; an empty list changes nothing.
    void SetBlock(const std::vector<std::string>& names, bool block);
    bool IsBlocked(const std::string& name) const;
    // True while a callback of this storage runs.
    bool IsBusy() const;
    // A copy of the kept actions, in order.
    std::list<Action> GetActions() const;

private:
    std::list<Action> m_actions;
    std::set<std::string> m_blocked;
    int m_running = 0;
};

} // namespace ExternalStimulus
