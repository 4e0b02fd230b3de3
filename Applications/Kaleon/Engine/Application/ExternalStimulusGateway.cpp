/*
 * Keeps proposed external-stimulus actions in an ActionStorage behind a pimpl, and runs them
 * subject to per-name blocking and to one action running at a time. ProposeAction stores an
 * action, executes it when allowed, then drains the waiting ones through RunPending. The free
 * functions turn an ActionKind into storage names through kActionNames and apply a command.
 * SendGatewayCommand unblocks the kind first.
 */
#include "ExternalStimulusGateway.h"

#include "ExternalStimulus/ActionStorage.h"

#include <list>
#include <map>

namespace Kaleon {

namespace {

// Only the two named kinds appear here; All has no entry, so a lookup of All finds nothing.
const std::map<int, std::string> kActionNames = {
    {ThankForInstall, "THANK_FOR_INSTALL"},
    {RequestCheckAutoUpdate, "REQUEST_CHECK_AUTO_UPDATE"},
};

} // namespace

struct ExternalStimulusGateway::Impl
{
    ExternalStimulus::ActionStorage storage;
};

ExternalStimulusGateway::ExternalStimulusGateway() : m_impl(std::make_unique<Impl>()) {}

ExternalStimulusGateway::~ExternalStimulusGateway() = default;

void ExternalStimulusGateway::ProposeAction(const ExternalStimulus::Action& action)
{
    ExternalStimulus::ActionStorage& storage = m_impl->storage;
    // Waiting actions still get their turn through RunPending when Add or Exec throws, and the
    // exception is then rethrown to the proposer.
    try {
        storage.Add(action);
        // Blocked, or another action already running: the action only stays stored, waiting for a
        // later run.
        if (!storage.IsBlocked(action.name) && !storage.IsBusy())
            storage.Exec(action.name);
    } catch (...) {
        RunPending();
        throw;
    }
    RunPending();
}

void ExternalStimulusGateway::RunPending()
{
    ExternalStimulus::ActionStorage& storage = m_impl->storage;
    // A proposal from inside a running callback only stores; the outermost call runs it here.
    if (storage.IsBusy())
        return;
    // Iterates a local copy of the list, so whatever Exec does to the storage cannot disturb the
    // loop.
    const std::list<ExternalStimulus::Action> pending = storage.GetActions();
    for (const ExternalStimulus::Action& action : pending)
        storage.Exec(action.name);
}

void ExternalStimulusGateway::CancelActions(const std::string&) {}

bool ExternalStimulusGateway::IsBlockedActions(const std::string& name) const
{
    return m_impl->storage.IsBlocked(name);
}

void ExternalStimulusGateway::BlockActions(const std::vector<std::string>& names) { m_impl->storage.SetBlock(names, true); }

void ExternalStimulusGateway::UnblockActions(const std::vector<std::string>& names)
{
    m_impl->storage.SetBlock(names, false);
}

void ExternalStimulusGateway::ExecuteActions(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        m_impl->storage.Exec(name);
}

void ExternalStimulusGateway::ExecuteAllActions() { m_impl->storage.ExecAll(); }

void ExternalStimulusGateway::RemoveActions(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        m_impl->storage.Remove(name);
}

void ExternalStimulusGateway::ClearActions() { m_impl->storage.Clear(); }

// RequestCheckAutoUpdate gives {"REQUEST_CHECK_AUTO_UPDATE"}; All, or any value without an entry,
// gives an empty list.
std::vector<std::string> GetActionNames(ActionKind kind)
{
    const auto found = kActionNames.find(kind);
    if (found == kActionNames.end())
        return {};
    return {found->second};
}

// All yields no names, so it always returns false.
bool HasBlockedActions(const ExternalStimulusGateway& gateway, ActionKind kind)
{
    for (const std::string& name : GetActionNames(kind)) {
        if (gateway.IsBlockedActions(name))
            return true;
    }
    return false;
}

void ApplyGatewayCommand(ExternalStimulusGateway& gateway, GatewayCommand command, ActionKind kind)
{
    switch (command) {
    case Block:
        gateway.BlockActions(GetActionNames(kind));
        return;
    case Unblock:
        gateway.UnblockActions(GetActionNames(kind));
        return;
    case Execute:
        // All has no names, so Execute and Remove handle it with ExecuteAllActions and
        // ClearActions. Block and Unblock with All receive an empty list and change nothing.
        if (kind == All)
            gateway.ExecuteAllActions();
        else
            gateway.ExecuteActions(GetActionNames(kind));
        return;
    case Remove:
        if (kind == All)
            gateway.ClearActions();
        else
            gateway.RemoveActions(GetActionNames(kind));
        return;
    }
}

void SendGatewayCommand(const std::shared_ptr<ExternalStimulusGateway>& gateway, GatewayCommand command,
                        ActionKind kind)
{
    // Unblocking first lets Execute run a held action, while Block leaves the kind blocked again.
    // gateway must not be null.
    if (HasBlockedActions(*gateway, kind))
        ApplyGatewayCommand(*gateway, Unblock, kind);
    ApplyGatewayCommand(*gateway, command, kind);
}

} // namespace Kaleon
