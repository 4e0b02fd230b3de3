/*
 * Checks the storage and the gateway through their public calls. Blocked names wait and run once
 * after unblocking, and ExecAll skips blocked names but keeps arrival order. A proposal from
 * inside a callback runs right after that callback. Cancelling drops a blocked action, and a
 * throwing callback leaves nothing busy or queued.
 */
#include "ExternalStimulus/ActionStorage.h"
#include "ExternalStimulus/Gateway.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ExternalStimulus::Action;

TEST(ActionStorageTest, BlockedActionWaitsAndRunsOnceAfterUnblock)
{
    ExternalStimulus::ActionStorage storage;
    int runs = 0;
    storage.SetBlock({"update"}, true);
    storage.Add({"update", [&runs] { ++runs; }});
    // Both Exec and ExecAll skip the blocked name, so the action stays stored.
    storage.Exec("update");
    storage.ExecAll();
    EXPECT_EQ(0, runs) << "a blocked name must not run";
    EXPECT_EQ(1u, storage.GetActions().size());

    // SetBlock acts only on listed names, so an empty list unblocks nothing.
    storage.SetBlock({}, false);
    EXPECT_TRUE(storage.IsBlocked("update")) << "an empty list changes nothing";
    storage.SetBlock({"update"}, false);
    storage.Exec("update");
    // The first Exec took the action out, so this one finds nothing to run.
    storage.Exec("update");
    EXPECT_EQ(1, runs) << "Exec removes what it ran";
    EXPECT_TRUE(storage.GetActions().empty());
}

TEST(ActionStorageTest, ExecAllRunsOnlyUnblockedNamesInOrder)
{
    ExternalStimulus::ActionStorage storage;
    std::vector<std::string> ran;
    for (const char* name : {"a", "b", "c"})
        storage.Add({name, [&ran, name] { ran.push_back(name); }});
    storage.SetBlock({"b"}, true);
    // b stays queued while a and c run in the order they were added.
    storage.ExecAll();
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), ran);
    ASSERT_EQ(1u, storage.GetActions().size());
    EXPECT_EQ("b", storage.GetActions().front().name);
}

TEST(GatewayTest, ProposalFromInsideACallbackRunsOnceAfterTheCurrentOne)
{
    ExternalStimulus::Gateway gateway;
    std::vector<std::string> ran;
    // The inner proposal only queues, because the outer callback is still counted as running; the
    // outer ProposeAction's loop then runs it, so outer is recorded first.
    gateway.ProposeAction({"outer", [&] {
                               gateway.ProposeAction({"inner", [&ran] { ran.push_back("inner"); }});
                               EXPECT_TRUE(gateway.Storage().IsBusy());
                               ran.push_back("outer");
                           }});
    EXPECT_EQ((std::vector<std::string>{"outer", "inner"}), ran);
    EXPECT_TRUE(gateway.Storage().GetActions().empty());
    EXPECT_FALSE(gateway.Storage().IsBusy());
}

TEST(GatewayTest, BlockedProposalWaitsAndCancelDropsIt)
{
    ExternalStimulus::Gateway gateway;
    int runs = 0;
    gateway.Storage().SetBlock({"REQUEST_CHECK_AUTO_UPDATE"}, true);
    gateway.ProposeAction({"REQUEST_CHECK_AUTO_UPDATE", [&runs] { ++runs; }});
    EXPECT_EQ(0, runs);
    EXPECT_TRUE(gateway.IsBlockedActions("REQUEST_CHECK_AUTO_UPDATE"));
    // Cancel removes the queued action even while its name is blocked, so the later unblock and
    // ExecAll find nothing to run.
    gateway.CancelActions("REQUEST_CHECK_AUTO_UPDATE");
    gateway.Storage().SetBlock({"REQUEST_CHECK_AUTO_UPDATE"}, false);
    gateway.Storage().ExecAll();
    EXPECT_EQ(0, runs);
}

TEST(ActionStorageTest, ThrowingCallbackLeavesTheStorageNotBusy)
{
    ExternalStimulus::ActionStorage storage;
    storage.Add({"bad", [] { throw std::runtime_error("boom"); }});
    // Exec took the action out before running it, and the Running guard's destructor runs while
    // the exception unwinds.
    EXPECT_THROW(storage.Exec("bad"), std::runtime_error);
    EXPECT_FALSE(storage.IsBusy());
    EXPECT_TRUE(storage.GetActions().empty());
}

} // namespace
