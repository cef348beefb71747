// Long seeded random runs of the queue against the independent model, with
// every relocation made to fail once before it is allowed to succeed.
//   queue_model_run [OPERATIONS] [SEED]
// Biased phases grow the queue to thousands of elements, drain it to empty,
// and thrash at the 7/8 and 8/16 boundaries (and higher ones); the tail and
// head wrap round all along. After every operation: count, emptiness, First,
// capacity, head, tail and the invariants; after every relocation and every
// 4096 operations: the whole contents and both views.

#include "FailingAllocator.h"
#include "QueueModel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

struct TRun
{
    std::mt19937_64 FRandom;
    TQueueOfInt FQueue;
    TQueueModel FModel;
    std::uint64_t FOperation = 0;
    std::uint64_t FRelocations = 0;
    std::uint64_t FFailedRelocations = 0;
    bool FShrinkFailed = false;

    explicit TRun(std::uint64_t ASeed)
        : FRandom(ASeed)
    {
    }

    [[noreturn]] void Fail(const std::string &AWhat) const
    {
        std::ostringstream VText;
        VText << "operation " << FOperation << ": " << AWhat;
        throw std::runtime_error(VText.str());
    }

    template <typename T, typename U>
    void Expect(const T &AActual, const U &AExpected, const char *AWhat) const
    {
        if (!(AActual == AExpected)) {
            std::ostringstream VText;
            VText << AWhat << " is " << AActual << ", the model says " << AExpected;
            Fail(VText.str());
        }
    }

    void Compare(bool AWhole) const
    {
        const std::string VDifference = QueueDifference(FQueue, FModel, AWhole);
        if (!VDifference.empty())
            Fail(VDifference);
    }

    std::int32_t Value()
    {
        // Mostly small values, now and then any 32-bit one.
        return FRandom() % 8 == 0 ? static_cast<std::int32_t>(FRandom())
                                  : static_cast<std::int32_t>(FRandom() % 2000) - 1000;
    }

    void Put()
    {
        const std::int32_t VValue = Value();
        if (FModel.PutRelocates()) {
            ++FRelocations;
            ++FFailedRelocations;
            const std::string VInternal = QueueInternally(FQueue);
            FailNextArrayNew();
            try {
                FQueue.Put(VValue);
                Fail("a growth without storage did not fail");
            } catch (const std::bad_alloc &E) {
                Expect(std::string(E.what()), std::string("std::bad_alloc"), "the error");
            }
            Compare(false);
            Expect(QueueInternally(FQueue), VInternal, "the internal view after a failed growth");
        }
        FQueue.Put(VValue);
        FModel.Put(VValue);
    }

    void RemFirst()
    {
        // A shrink fails the first time it is due; the removal stands, the
        // larger storage stays, and the next removal shrinks.
        if (FModel.RemFirstRelocates()) {
            ++FRelocations;
            if (!FShrinkFailed) {
                FShrinkFailed = true;
                ++FFailedRelocations;
                FailNextArrayNew();
                FQueue.RemFirst();
                if (ArrayNewFailurePending())
                    Fail("a shrink did not ask for storage");
                FModel.RemFirst(true);
                return;
            }
        }
        FShrinkFailed = false;
        FQueue.RemFirst();
        FModel.RemFirst();
    }

    void Step(bool APut)
    {
        const std::int64_t VCapacity = FModel.Capacity();
        if (APut || FModel.Count() == 0)
            Put();
        else
            RemFirst();
        ++FOperation;
        Compare(VCapacity != FModel.Capacity() || FOperation % 4096 == 0);
    }

    // One phase of a kind chosen at random.
    void Phase(std::uint64_t AMaxOperations)
    {
        const std::uint64_t VEnd = std::min(AMaxOperations, FOperation + 1 + FRandom() % 20000);
        switch (FRandom() % 4) {
        case 0: { // grow to a target of up to several thousand
            const std::int64_t VTarget = 100 + FRandom() % 6000;
            while (FOperation < VEnd && FModel.Count() < VTarget)
                Step(FRandom() % 10 < 8);
            break;
        }
        case 1: // drain to empty
            while (FOperation < VEnd && FModel.Count() > 0)
                Step(FRandom() % 20 < 3);
            break;
        case 2: { // thrash at a boundary: between B and B + 1 elements
            static const std::int64_t coBoundaries[] = {7, 8, 15, 16, 31, 32, 63, 64, 1023, 1024};
            const std::int64_t VBoundary = coBoundaries[FRandom() % std::size(coBoundaries)];
            while (FOperation < VEnd)
                Step(FModel.Count() <= VBoundary);
            break;
        }
        default: // wander
            while (FOperation < VEnd)
                Step(FRandom() % 2 == 0);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    const std::uint64_t VOperations = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2'000'000;
    const std::uint64_t VSeed = argc > 2 ? std::strtoull(argv[2], nullptr, 10)
                                         : std::chrono::steady_clock::now().time_since_epoch().count();
    const auto VStart = std::chrono::steady_clock::now();
    TRun VRun(VSeed);
    try {
        while (VRun.FOperation < VOperations)
            VRun.Phase(VOperations);
        VRun.Compare(true);
    } catch (const std::exception &E) {
        std::printf("seed %llu: %s\n", static_cast<unsigned long long>(VSeed), E.what());
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    const double VSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - VStart).count();
    std::printf("seed %llu: %llu operations, %llu relocations (%llu made to fail first) in %.1f s: "
                "the queue matched the model throughout\n",
                static_cast<unsigned long long>(VSeed), static_cast<unsigned long long>(VRun.FOperation),
                static_cast<unsigned long long>(VRun.FRelocations),
                static_cast<unsigned long long>(VRun.FFailedRelocations), VSeconds);
    return 0;
}
