#pragma once

#include "ExternalStimulus/IGateway.h"

#include <memory>
#include <string>
#include <vector>

namespace Kaleon {

// The kinds of action the editor proposes on its own initiative. All stands for every action
// and has no name of its own.
enum ActionKind : int { ThankForInstall = 0, RequestCheckAutoUpdate = 1, All = 2 };

// What the mediator does with the actions of a kind.
enum GatewayCommand : int { Block = 0, Unblock = 1, Execute = 2, Remove = 3 };

// The editor's external-stimulus gateway. A proposed action runs at once unless its name is
// blocked or another action of this gateway is running; then it waits, and runs when its name is
// executed (a blocked name first has to be unblocked). The editor blocks the automatic update
// check while one of its modal dialogs is open. Destroying the gateway drops what still waits.
// GUI thread only.
class ExternalStimulusGateway : public ExternalStimulus::IGateway
{
public:
    ExternalStimulusGateway();
    ~ExternalStimulusGateway() override;
    ExternalStimulusGateway(const ExternalStimulusGateway&) = delete;
    ExternalStimulusGateway& operator=(const ExternalStimulusGateway&) = delete;

    // Keeps the action, runs it when it may, then runs whatever else may run now. An exception
    // of a callback reaches the proposer after the waiting actions had their turn.
    void ProposeAction(const ExternalStimulus::Action& action) override;
    // Does nothing: the editor drops actions by kind (RemoveActions).
    void CancelActions(const std::string& name) override;
    bool IsBlockedActions(const std::string& name) const override;

    void BlockActions(const std::vector<std::string>& names);
    void UnblockActions(const std::vector<std::string>& names);
    void ExecuteActions(const std::vector<std::string>& names);
    void ExecuteAllActions();
    void RemoveActions(const std::vector<std::string>& names);
    void ClearActions();

private:
    void RunPending();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The action names of a kind: one name, or none for All.
std::vector<std::string> GetActionNames(ActionKind kind);
// Whether a name of the kind is blocked.
bool HasBlockedActions(const ExternalStimulusGateway& gateway, ActionKind kind);
// Block, Unblock, Execute or Remove the actions of the kind; Execute and Remove with All act on
// every action, Block and Unblock with All on none.
void ApplyGatewayCommand(ExternalStimulusGateway& gateway, GatewayCommand command, ActionKind kind);
// The mediator's entry point: ApplyGatewayCommand, after unblocking the kind when one of its
// names is blocked (so Execute runs a held action, and Block leaves the kind blocked).
void SendGatewayCommand(const std::shared_ptr<ExternalStimulusGateway>& gateway, GatewayCommand command,
                        ActionKind kind);

} // namespace Kaleon
