// The one budget the program's large allocations take from: what fits alone but not beside what
// others hold is refused, the margin stays free, and what is given back or allocated is counted
// once.

#include "Util/MemoryBudget.h"
#include "Util/ProcessMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace MemoryBudgetTests {

using Util::MemoryBudget;
using Util::MemoryClaim;
using Util::MemoryReservation;

constexpr quint64 MiB = quint64(1) << 20;

// The process may have what the test says while it lives: what it allocates is taken off.
class Memory
{
public:
    explicit Memory(quint64 bytes) : m_free(bytes)
    {
        Util::SetAvailableMemoryForTesting([this] { return std::optional<quint64>(m_free.load()); });
    }
    ~Memory() { Util::SetAvailableMemoryForTesting({}); }
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    void Allocate(quint64 bytes) { m_free -= bytes; }
    void Free(quint64 bytes) { m_free += bytes; }

private:
    std::atomic<quint64> m_free;
};

// Room for work beyond the margin.
constexpr quint64 kRoom = 1000 * MiB;

TEST(MemoryBudgetTest, WhatFitsAloneButNotBesideAnotherIsRefused)
{
    const Memory memory(kRoom + MemoryBudget::kMargin);
    MemoryReservation save = MemoryBudget::Reserve(600 * MiB);
    ASSERT_TRUE(save);
    EXPECT_EQ(save.Bytes(), 600 * MiB);
    EXPECT_FALSE(MemoryBudget::Reserve(600 * MiB)) << "two decodes granted that do not fit together";
    EXPECT_TRUE(MemoryBudget::Reserve(400 * MiB)) << "what is left is not granted";
}

TEST(MemoryBudgetTest, TheMarginStaysFree)
{
    const Memory memory(kRoom + MemoryBudget::kMargin);
    EXPECT_FALSE(MemoryBudget::Reserve(kRoom + 1));
    EXPECT_TRUE(MemoryBudget::Reserve(kRoom));
    const Memory less(MemoryBudget::kMargin - 1);
    EXPECT_FALSE(MemoryBudget::Reserve(0)) << "the margin is taken by the process already";
}

TEST(MemoryBudgetTest, WhatIsGivenBackIsGrantedAgain)
{
    const Memory memory(kRoom + MemoryBudget::kMargin);
    MemoryReservation first = MemoryBudget::Reserve(kRoom);
    ASSERT_TRUE(first);
    EXPECT_FALSE(MemoryBudget::Reserve(kRoom));
    first.Release();
    EXPECT_FALSE(first);
    MemoryReservation again = MemoryBudget::Reserve(kRoom);
    EXPECT_TRUE(again);
    {
        MemoryReservation moved = std::move(again);
        EXPECT_FALSE(MemoryBudget::Reserve(1));
    }
    EXPECT_TRUE(MemoryBudget::Reserve(kRoom)) << "a reservation that went did not give its share back";
    EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
}

TEST(MemoryBudgetTest, WhatIsAllocatedIsCountedOnce)
{
    Memory memory(kRoom + MemoryBudget::kMargin);
    MemoryReservation pixels = MemoryBudget::Reserve(600 * MiB);
    ASSERT_TRUE(pixels);
    // The pixels are allocated: the reading has them, the budget no longer keeps them apart.
    memory.Allocate(600 * MiB);
    pixels.SetAllocated(600 * MiB);
    EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
    EXPECT_TRUE(MemoryBudget::Reserve(400 * MiB));
    EXPECT_FALSE(MemoryBudget::Reserve(400 * MiB + 1));
    // Half of them freed and the share shrunk: that half is free again, once.
    memory.Free(300 * MiB);
    pixels.ShrinkTo(300 * MiB);
    EXPECT_TRUE(MemoryBudget::Reserve(700 * MiB));
    EXPECT_FALSE(MemoryBudget::Reserve(700 * MiB + 1));
}

TEST(MemoryBudgetTest, AGrowthThatDoesNotFitChangesNothing)
{
    const Memory memory(kRoom + MemoryBudget::kMargin);
    MemoryReservation output = MemoryBudget::Reserve(500 * MiB);
    ASSERT_TRUE(output);
    MemoryReservation other = MemoryBudget::Reserve(300 * MiB);
    ASSERT_TRUE(other);
    EXPECT_FALSE(output.Grow(200 * MiB + 1));
    EXPECT_EQ(output.Bytes(), 500 * MiB);
    EXPECT_TRUE(output.Grow(200 * MiB));
    EXPECT_EQ(output.Bytes(), 700 * MiB);
    EXPECT_FALSE(MemoryBudget::Reserve(1));
}

TEST(MemoryBudgetTest, WhatOtherProgramsTookIsSeenByTheCheckOnTheWay)
{
    Memory memory(kRoom + MemoryBudget::kMargin);
    MemoryReservation decode = MemoryBudget::Reserve(kRoom);
    ASSERT_TRUE(decode);
    EXPECT_TRUE(decode.StillCovered());
    memory.Allocate(MemoryBudget::kMargin + 1);
    EXPECT_FALSE(decode.StillCovered());
}

TEST(MemoryBudgetTest, NothingLimitsTheProcessEverythingIsGranted)
{
    Util::SetAvailableMemoryForTesting([] { return std::optional<quint64>(); });
    MemoryReservation vast = MemoryBudget::Reserve(quint64(1) << 50);
    EXPECT_TRUE(vast);
    EXPECT_TRUE(vast.Grow(quint64(1) << 50));
    EXPECT_TRUE(vast.StillCovered());
    Util::SetAvailableMemoryForTesting({});
}

TEST(MemoryBudgetTest, WorkAtWorkLeavesTheRestOfTheProgramItsSlack)
{
    Memory memory(kRoom + MemoryBudget::kMargin);
    MemoryReservation decode = MemoryBudget::Reserve(kRoom);
    ASSERT_TRUE(decode);
    memory.Allocate(MemoryBudget::kMargin - MemoryBudget::kSlack);
    EXPECT_TRUE(decode.StillCovered());
    memory.Allocate(1);
    EXPECT_FALSE(decode.StillCovered()) << "work goes on into what the window needs beside it";
}

// What is claimed first is served first: work asked for later, claimed or not, fits beside it or is
// refused; the claim's own work draws on it and ignores what was claimed after.
TEST(MemoryBudgetTest, WhatIsClaimedFirstIsServedFirst)
{
    const Memory memory(kRoom + MemoryBudget::kMargin);
    enum Under { None, Save, Print };
    struct Case
    {
        const char* fault;
        Under under;
        quint64 bytes;
        bool granted;
    };
    // The save claims 700 MiB, then the print 200.
    const Case cases[] = {
        {"work asked after both not kept from their claims", None, 100 * MiB + 1, false},
        {"work refused though it fits beside the claims", None, 100 * MiB, true},
        {"the save refused beside a claim made after it", Save, kRoom, true},
        {"the save's work beyond its claim not kept to what fits", Save, kRoom + 1, false},
        {"the print served beyond what the save claimed first leaves", Print, 300 * MiB + 1, false},
        {"the print refused within what the save claimed first leaves", Print, 300 * MiB, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const MemoryClaim save = MemoryBudget::Claim(700 * MiB);
        const MemoryClaim print = MemoryBudget::Claim(200 * MiB);
        std::optional<MemoryClaim::Scope> scope;
        if (c.under != None)
            scope.emplace(c.under == Save ? save : print);
        EXPECT_EQ(bool(MemoryBudget::Reserve(c.bytes)), c.granted);
    }
    MemoryClaim save = MemoryBudget::Claim(700 * MiB);
    // Reserved under the save, its bytes come out of the claim, not besides it.
    MemoryReservation decode;
    {
        const MemoryClaim::Scope scope(save);
        decode = MemoryBudget::Reserve(400 * MiB);
    }
    ASSERT_TRUE(decode);
    EXPECT_EQ(save.Bytes(), 300 * MiB);
    EXPECT_TRUE(decode.Grow(300 * MiB)) << "growth not drawn on the claim";
    EXPECT_EQ(save.Bytes(), 0u);
    EXPECT_TRUE(MemoryBudget::Reserve(300 * MiB)) << "the claim counted beside the shares drawn on it";
    EXPECT_FALSE(MemoryBudget::Reserve(300 * MiB + 1));
    decode.Release();
    // A claim that goes gives what it still claims back.
    MemoryClaim whole = MemoryBudget::Claim(kRoom);
    EXPECT_FALSE(MemoryBudget::Reserve(1));
    whole.Release();
    EXPECT_TRUE(MemoryBudget::Reserve(kRoom));
    // An estimate beyond what fits refuses the work only what does not fit: a smooth photo's PNG
    // takes a fiftieth of what a photo's is estimated to.
    MemoryClaim generous = MemoryBudget::Claim(kRoom + 200 * MiB);
    MemoryReservation output;
    {
        const MemoryClaim::Scope scope(generous);
        output = MemoryBudget::Reserve(kRoom - 300 * MiB);
        EXPECT_TRUE(output) << "the work refused for its own claim's estimate";
        EXPECT_TRUE(output.Grow(100 * MiB));
    }
    EXPECT_FALSE(MemoryBudget::Reserve(1)) << "work asked after it not kept from the claim's rest";
    output.Release();
    // Its rest, 400 MiB, stays claimed.
    EXPECT_FALSE(MemoryBudget::Reserve(600 * MiB + 1)) << "the claim's rest not kept from work asked after it";
    EXPECT_TRUE(MemoryBudget::Reserve(600 * MiB));
}

// Many workers asking at once are granted no more than fits.
TEST(MemoryBudgetTest, WorkersAskingAtOnceAreGrantedNoMoreThanFits)
{
    const Memory memory(kRoom + MemoryBudget::kMargin);
    constexpr int kWorkers = 8;
    std::vector<MemoryReservation> granted(kWorkers);
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&granted, &go, i] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            granted[size_t(i)] = MemoryBudget::Reserve(kRoom / 3);
        });
    }
    go = true;
    for (std::thread& worker : workers)
        worker.join();
    int count = 0;
    for (const MemoryReservation& reservation : granted)
        count += reservation ? 1 : 0;
    EXPECT_EQ(count, 3);
}

// Workers that each fit alone but no two together: one is granted, and the others see its share,
// the check and the grant being one step. The answer takes a while, as reading /proc and the
// cgroups does, so that a worker asking meanwhile would come between another's check and its
// grant: on one core it gives way to the others once, elsewhere it works about as long as a read.
// It gives way only once, as each time costs a whole turn of whatever else runs on that core.
// A decode under way looks whether its share is still covered, holding the budget while it reads
// the answer, so that a worker that had checked would wait there for its grant. Every round starts
// its workers at once.
TEST(MemoryBudgetTest, OfWorkersAskingAtOnceForMoreThanHalfOneIsGranted)
{
    Util::SetAvailableMemoryForTesting([] {
        std::this_thread::yield();
        std::atomic<int> work{0};
        for (int i = 0; i < 20000; ++i)
            work.fetch_add(1, std::memory_order_relaxed);
        return std::optional<quint64>(kRoom + MemoryBudget::kMargin);
    });
    constexpr int kWorkers = 4;
    constexpr int kRounds = 200;
    constexpr quint64 kDecode = MiB;
    MemoryReservation decode = MemoryBudget::Reserve(kDecode);
    std::optional<int> failed;
    for (int round = 0; round < kRounds && !failed; ++round) {
        std::vector<MemoryReservation> granted(kWorkers);
        std::atomic<int> ready{0};
        std::atomic<int> done{0};
        std::vector<std::thread> workers;
        for (int i = 0; i < kWorkers; ++i) {
            workers.emplace_back([&granted, &ready, &done, i] {
                ++ready;
                while (ready.load() < kWorkers + 1)
                    std::this_thread::yield();
                granted[size_t(i)] = MemoryBudget::Reserve((kRoom - kDecode) / 2 + 1);
                ++done;
            });
        }
        // It gives way between looks, as work does between the rows it fills: on one core, a
        // thread that takes the budget again the moment it lets go of it keeps the workers out.
        workers.emplace_back([&decode, &ready, &done] {
            ++ready;
            while (done.load() < kWorkers) {
                (void)decode.StillCovered();
                std::this_thread::yield();
            }
        });
        for (std::thread& worker : workers)
            worker.join();
        if (std::count_if(granted.begin(), granted.end(), [](const MemoryReservation& r) { return bool(r); }) != 1)
            failed = round;
    }
    decode.Release();
    Util::SetAvailableMemoryForTesting({});
    EXPECT_FALSE(failed) << "in round " << failed.value_or(-1) << " other than one worker was granted";
}

} // namespace MemoryBudgetTests
