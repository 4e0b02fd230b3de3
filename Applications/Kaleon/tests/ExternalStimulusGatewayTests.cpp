/*
 * Tests the gateway that runs named actions when they are proposed, or holds them while their name
 * is blocked, along with the helpers that map an action kind to names and apply a command to the
 * gateway. Recorder proposes actions that log their own name, so each test reads back the order in
 * which actions ran. The cases cover blocking, executing, unblocking, removing and cancelling held
 * actions, the All kind, unnamed kinds and unknown commands, and actions that propose or throw
 * while they run.
 */
#include "ExternalStimulusGateway.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kaleon::ActionKind;
using Kaleon::ExternalStimulusGateway;
using Kaleon::GatewayCommand;

// The two names the kinds map to; the tests check against these strings rather than the kind
// values.
const std::string kThanks = "THANK_FOR_INSTALL";
const std::string kUpdate = "REQUEST_CHECK_AUTO_UPDATE";

// A gateway whose actions write their names into a log when they run.
struct Recorder
{
    // Shared because SendGatewayCommand takes the gateway by shared pointer, while
    // ApplyGatewayCommand and the gateway's own methods take it directly.
    std::shared_ptr<ExternalStimulusGateway> gateway = std::make_shared<ExternalStimulusGateway>();
    std::vector<std::string> ran;

    void Propose(const std::string& name)
    {
        // The lambda captures this, so the Recorder must outlive any action it proposed that is
        // still held.
        gateway->ProposeAction({name, [this, name] { ran.push_back(name); }});
    }
};

TEST(ExternalStimulusGatewayTest, ActionNamesOfEachKind)
{
    EXPECT_EQ(std::vector<std::string>{kThanks}, Kaleon::GetActionNames(Kaleon::ThankForInstall));
    EXPECT_EQ(std::vector<std::string>{kUpdate}, Kaleon::GetActionNames(Kaleon::RequestCheckAutoUpdate));
    // All and a value such as 7 that names no kind both give an empty list.
    EXPECT_TRUE(Kaleon::GetActionNames(Kaleon::All).empty());
    EXPECT_TRUE(Kaleon::GetActionNames(static_cast<ActionKind>(7)).empty()) << "a kind without a name";
}

TEST(ExternalStimulusGatewayTest, UnblockedProposalRunsAtOnce)
{
    Recorder r;
    r.Propose(kThanks);
    EXPECT_EQ(std::vector<std::string>{kThanks}, r.ran);
}

TEST(ExternalStimulusGatewayTest, BlockedProposalWaitsUntilExecuteUnblocksIt)
{
    Recorder r;
    // After the block, the update-check proposal waits while the thank-you proposal still runs at
    // once.
    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Block, Kaleon::RequestCheckAutoUpdate);
    r.Propose(kUpdate);
    r.Propose(kThanks);
    EXPECT_EQ(std::vector<std::string>{kThanks}, r.ran) << "the blocked check waits; others still run";
    EXPECT_TRUE(Kaleon::HasBlockedActions(*r.gateway, Kaleon::RequestCheckAutoUpdate));

    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Execute, Kaleon::RequestCheckAutoUpdate);
    EXPECT_EQ((std::vector<std::string>{kThanks, kUpdate}), r.ran);
    EXPECT_FALSE(Kaleon::HasBlockedActions(*r.gateway, Kaleon::RequestCheckAutoUpdate));
    // The second Execute finds nothing held, so the log stays at two entries.
    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Execute, Kaleon::RequestCheckAutoUpdate);
    EXPECT_EQ(2u, r.ran.size()) << "an action runs once";
}

// Commands on a kind whose action waits behind a block: what ran and whether the name stays
// blocked afterwards.
struct CommandCase
{
    const char* name;
    GatewayCommand command;
    ActionKind kind;
    // ran is whether the held action ran; blockedAfter is whether the update-check name is still
    // blocked once the command has been applied.
    bool ran;
    bool blockedAfter;
};

class GatewayCommandTest : public ::testing::TestWithParam<CommandCase>
{
};

TEST_P(GatewayCommandTest, OnAHeldUpdateCheck)
{
    const CommandCase& c = GetParam();
    Recorder r;
    // The name is blocked directly on the gateway before proposing, so every row starts with one
    // held update check.
    r.gateway->BlockActions({kUpdate});
    r.Propose(kUpdate);
    Kaleon::ApplyGatewayCommand(*r.gateway, c.command, c.kind);
    EXPECT_EQ(c.blockedAfter, r.gateway->IsBlockedActions(kUpdate));
    EXPECT_EQ(c.ran, !r.ran.empty());
}

// No row runs the action, and only Unblock on the update-check kind clears the block. Execute on a
// still-blocked name keeps holding the action, and Unblock does not run it. All, another kind, an
// unnamed kind such as 5 and an unknown command such as 9 all leave the block as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, GatewayCommandTest,
    ::testing::Values(CommandCase{"block_again", Kaleon::Block, Kaleon::RequestCheckAutoUpdate, false, true},
                      CommandCase{"unblock_does_not_run", Kaleon::Unblock, Kaleon::RequestCheckAutoUpdate, false, false},
                      CommandCase{"execute_blocked_holds", Kaleon::Execute, Kaleon::RequestCheckAutoUpdate, false, true},
                      CommandCase{"unblock_all_is_empty_list", Kaleon::Unblock, Kaleon::All, false, true},
                      CommandCase{"execute_other_kind", Kaleon::Execute, Kaleon::ThankForInstall, false, true},
                      CommandCase{"unnamed_kind_does_nothing", Kaleon::Execute, static_cast<ActionKind>(5), false, true},
                      CommandCase{"unknown_command_does_nothing", static_cast<GatewayCommand>(9),
                                  Kaleon::RequestCheckAutoUpdate, false, true}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(ExternalStimulusGatewayTest, SendBlockOnABlockedKindEndsBlocked)
{
    Recorder r;
    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Block, Kaleon::RequestCheckAutoUpdate);
    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Block, Kaleon::RequestCheckAutoUpdate);
    EXPECT_TRUE(r.gateway->IsBlockedActions(kUpdate));
}

TEST(ExternalStimulusGatewayTest, AllExecutesOrClearsEveryWaitingAction)
{
    // Each pass blocks both names, proposes both, then unblocks them without running them. Execute
    // All then runs them in proposal order, and Remove All drops them, so the later ExecuteActions
    // finds nothing to run.
    for (const bool execute : {true, false}) {
        Recorder r;
        r.gateway->BlockActions({kThanks, kUpdate});
        r.Propose(kThanks);
        r.Propose(kUpdate);
        r.gateway->UnblockActions({kThanks, kUpdate});
        Kaleon::ApplyGatewayCommand(*r.gateway, execute ? Kaleon::Execute : Kaleon::Remove, Kaleon::All);
        r.gateway->ExecuteActions({kThanks, kUpdate});
        EXPECT_EQ(execute ? (std::vector<std::string>{kThanks, kUpdate}) : std::vector<std::string>{}, r.ran)
            << (execute ? "Execute All runs them in order" : "Remove All drops them");
    }
}

TEST(ExternalStimulusGatewayTest, RemoveDropsAndCancelKeeps)
{
    Recorder r;
    r.gateway->BlockActions({kUpdate});
    r.Propose(kUpdate);
    // Cancelling leaves the held action stored, so the later Execute still runs it; the second
    // half shows that Remove is the call that drops it.
    r.gateway->CancelActions(kUpdate);
    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Execute, Kaleon::RequestCheckAutoUpdate);
    EXPECT_EQ(std::vector<std::string>{kUpdate}, r.ran) << "CancelActions leaves the action stored";

    r.ran.clear();
    r.gateway->BlockActions({kUpdate});
    r.Propose(kUpdate);
    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Remove, Kaleon::RequestCheckAutoUpdate);
    Kaleon::SendGatewayCommand(r.gateway, Kaleon::Execute, Kaleon::RequestCheckAutoUpdate);
    EXPECT_TRUE(r.ran.empty()) << "Remove drops the held action";
}

TEST(ExternalStimulusGatewayTest, NestedProposalRunsAfterTheOuterAction)
{
    Recorder r;
    // The inner proposal is made while the outer action is running, yet it runs only after the
    // outer action returns, so outer is logged first.
    r.gateway->ProposeAction({"outer", [&r] {
                                  r.Propose("inner");
                                  r.ran.push_back("outer");
                              }});
    EXPECT_EQ((std::vector<std::string>{"outer", "inner"}), r.ran);
}

TEST(ExternalStimulusGatewayTest, ThrowingActionStillLetsTheWaitingOnesRun)
{
    Recorder r;
    // The inner proposal waits behind the throwing action, yet it still runs before the exception
    // leaves ProposeAction.
    EXPECT_THROW(r.gateway->ProposeAction({"outer",
                                           [&r] {
                                               r.Propose("waiting");
                                               throw std::runtime_error("boom");
                                           }}),
                 std::runtime_error);
    EXPECT_EQ(std::vector<std::string>{"waiting"}, r.ran)
        << "what waited runs before the exception reaches the proposer";
}

} // namespace
