// Fuzz harness: an operation script read from the input, run on the queue
// and on the independent model, compared after every step. A byte's low two
// bits choose the step: put one value (the next byte), remove one, put a
// burst (up to 64), remove a burst. Bit 2 makes the step's relocation, if it
// has one, fail first.

#include "FailingAllocator.h"
#include "QueueModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

void Check(bool ACondition, const char *AWhat)
{
    if (!ACondition) {
        std::fprintf(stderr, "queue and model disagree: %s\n", AWhat);
        std::abort();
    }
}

void Compare(const TQueueOfInt &AQueue, const TQueueModel &AModel, bool AWhole)
{
    const std::string VDifference = QueueDifference(AQueue, AModel, AWhole);
    Check(VDifference.empty(), VDifference.c_str());
}

void Put(TQueueOfInt &AQueue, TQueueModel &AModel, std::int32_t AValue, bool AFail)
{
    if (AFail && AModel.PutRelocates()) {
        FailNextArrayNew();
        bool VFailed = false;
        try {
            AQueue.Put(AValue);
        } catch (const std::bad_alloc &) {
            VFailed = true;
        }
        Check(VFailed, "a growth without storage succeeded");
        Compare(AQueue, AModel, true);
    }
    AQueue.Put(AValue);
    AModel.Put(AValue);
}

void RemFirst(TQueueOfInt &AQueue, TQueueModel &AModel, bool AFail)
{
    if (AModel.Count() == 0) {
        bool VRefused = false;
        try {
            AQueue.RemFirst();
        } catch (const TAssertionFailed &) {
            VRefused = true;
        }
        Check(VRefused, "removal from an empty queue");
        return;
    }
    const bool VShrinkFails = AFail && AModel.RemFirstRelocates();
    if (VShrinkFails)
        FailNextArrayNew();
    AQueue.RemFirst();
    Check(!ArrayNewFailurePending(), "a shrink asked for no storage");
    AModel.RemFirst(VShrinkFails);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TQueueOfInt VQueue;
    TQueueModel VModel;
    for (std::size_t i = 0; i < ASize; ++i) {
        const std::uint8_t VStep = AData[i];
        const bool VFail = VStep & 4;
        const int VTimes = 1 + (VStep >> 3) * 2;
        const std::int64_t VCapacity = VModel.Capacity();
        switch (VStep & 3) {
        case 0: {
            const std::int32_t VValue = i + 1 < ASize ? static_cast<std::int8_t>(AData[++i]) * 1000003 : 0;
            Put(VQueue, VModel, VValue, VFail);
            break;
        }
        case 1:
            RemFirst(VQueue, VModel, VFail);
            break;
        case 2:
            for (int k = 0; k < VTimes; ++k)
                Put(VQueue, VModel, static_cast<std::int32_t>(i * 64 + k) - 500, VFail);
            break;
        default:
            for (int k = 0; k < VTimes; ++k)
                RemFirst(VQueue, VModel, VFail);
        }
        Compare(VQueue, VModel, VCapacity != VModel.Capacity());
    }
    Compare(VQueue, VModel, true);
    return 0;
}
