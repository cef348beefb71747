#include "TextbookQueue.h"

namespace {

std::string Number(std::int64_t AValue)
{
    return std::to_string(AValue);
}

// Whether the RemFirst that left ACount elements in ACapacity slots halves
// them under the queue's own rule, and under the textbook rule.
bool OwnRuleHalves(std::int32_t ACount, std::int32_t ACapacity)
{
    return ACapacity / 2 >= coMinQueueSize && ACount < ACapacity / 2;
}

bool TextbookRuleHalves(std::int32_t ACount, std::int32_t ACapacity)
{
    return ACapacity / 2 >= coMinQueueSize && ACount < ACapacity / 4;
}

} // namespace

TTextbookQueue::TTextbookQueue(const TQueueShape &AStart)
    : FShape{AStart.FCapacity, AStart.FHead, AStart.FCount, {}}
{
    Require(FShape.FCapacity >= coMinQueueSize && (FShape.FCapacity & (FShape.FCapacity - 1)) == 0,
            "TTextbookQueue: the capacity is not 8 times a power of two");
    Require(FShape.FHead >= 0 && FShape.FHead < FShape.FCapacity, "TTextbookQueue: the head is not a slot");
    Require(FShape.FCount >= 0 && FShape.FCount < FShape.FCapacity, "TTextbookQueue: no free slot");
}

TQueueOperation TTextbookQueue::Put(std::int32_t AValue)
{
    TQueueOperation VOperation{TOperationKind::Put, FShape, {}, AValue};
    const std::int32_t VCount = CheckedAdd(FShape.FCount, 1);
    if (VCount == FShape.FCapacity)
        FShape = TQueueShape{CheckedAdd(FShape.FCapacity, FShape.FCapacity), 0, VCount, {}};
    else
        FShape.FCount = VCount;
    VOperation.FAfter = FShape;
    return VOperation;
}

TQueueOperation TTextbookQueue::RemFirst()
{
    Require(FShape.FCount > 0, "TTextbookQueue.RemFirst.pre failed");
    TQueueOperation VOperation{TOperationKind::RemFirst, FShape, {}, 0};
    const std::int32_t VCount = FShape.FCount - 1;
    if (TextbookRuleHalves(VCount, FShape.FCapacity))
        FShape = TQueueShape{FShape.FCapacity / 2, 0, VCount, {}};
    else
        FShape = TQueueShape{FShape.FCapacity, (FShape.FHead + 1) % FShape.FCapacity, VCount, {}};
    VOperation.FAfter = FShape;
    return VOperation;
}

std::string TextbookDifference(std::int32_t ACount, std::int32_t ACapacity)
{
    Require(ACapacity >= coMinQueueSize && ACount >= 0 && ACount < ACapacity,
            "TextbookDifference: ACount elements do not fit in ACapacity slots");
    if (OwnRuleHalves(ACount, ACapacity) == TextbookRuleHalves(ACount, ACapacity))
        return "";
    // The textbook rule halves only where the queue's own does too, so
    // where they differ it is the one that keeps.
    return "the textbook rule keeps " + Number(ACapacity) + " slots: " + Number(ACount) + " is not below "
        + Number(ACapacity / 4);
}

// The cycle at the boundary: the Put that fills ACapacity slots writes one
// and copies ACapacity into twice as many; the RemFirst after it leaves
// ACapacity - 1, below half, and copies them back. Two operations cost
// 1 + ACapacity + ACapacity - 1.
double WorstBoundaryAverage(std::int32_t ACapacity)
{
    Require(ACapacity >= coMinQueueSize, "WorstBoundaryAverage: fewer slots than the least storage");
    return (1.0 + ACapacity + (ACapacity - 1.0)) / 2.0;
}

// After the one growth, ACapacity - 1 of 2 * ACapacity slots stay used, far
// above a quarter, and the next Put fills ACapacity of them, far below all:
// from then on a Put writes one and a RemFirst costs nothing.
double TextbookBoundaryAverage(std::int32_t ACapacity)
{
    Require(ACapacity >= coMinQueueSize, "TextbookBoundaryAverage: fewer slots than the least storage");
    return (1.0 + 0.0) / 2.0;
}

std::string TextbookStepLine(std::int32_t AQueueCapacity, std::int32_t ABefore, std::int32_t AAfter,
                             std::int32_t ACount)
{
    Require(ABefore >= coMinQueueSize && AAfter >= coMinQueueSize && ACount >= 0 && ACount < AAfter,
            "TextbookStepLine: ACount elements do not fit in AAfter slots");
    if (AAfter == AQueueCapacity)
        return "";
    const std::string VRule = "the textbook rule ";
    if (AAfter > ABefore)
        return VRule + "doubles " + Number(ABefore) + " slots to " + Number(AAfter) + ": " + Number(ACount)
            + " elements filled them";
    if (AAfter < ABefore)
        return VRule + "halves " + Number(ABefore) + " slots to " + Number(AAfter) + ": " + Number(ACount)
            + " is below " + Number(ABefore / 4) + ", a quarter of " + Number(ABefore);
    if (AAfter / 2 < coMinQueueSize)
        return VRule + "keeps " + Number(AAfter) + " slots: half would be " + Number(AAfter / 2) + ", below "
            + Number(coMinQueueSize);
    // Below a quarter only a Put keeps the slots, from a shape the shadow
    // was started at.
    if (ACount < AAfter / 4)
        return VRule + "keeps " + Number(AAfter) + " slots: a Put never halves them";
    return VRule + "keeps " + Number(AAfter) + " slots: " + Number(ACount) + " is not below " + Number(AAfter / 4);
}
