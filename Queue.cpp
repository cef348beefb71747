/*
 * Holds the out-of-line half of a circular queue of 32-bit integers: raising errors, copying and
 * range-checking its array, relocating the elements when the capacity changes, and rendering the
 * storage as text. Put and RemFirst, inline in the header, come here only to relocate or to raise
 * an error. Relocation reads the old slots through a view and returns a new array, which the
 * caller moves into place before resetting its indices. The two text views size a buffer for the
 * worst case, append tokens through a moving pointer and then cut the buffer to what was written.
 */
#include "Queue.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Raises TRangeError unless the ACount slots from AIndex on lie within
// ALength slots. In 64 bits so that AIndex + ACount cannot wrap past the check.
void CheckSlotRange(std::int32_t AIndex, std::int32_t ACount, std::int32_t ALength)
{
    const std::int64_t VEnd = std::int64_t(AIndex) + ACount;
    if (AIndex < 0 || ACount < 0 || VEnd > ALength) [[unlikely]]
        RaiseRangeError();
}

// Longest "%3d" token: "-2147483648".
constexpr std::size_t coMaxTokenLength = 11;

// The "%3d" tokens of -99 .. 999, the values a view mostly shows, ready to copy.
constexpr std::int32_t coFirstTabled = -99;
constexpr std::int32_t coLastTabled = 999;

// Filled at compile time, so a lookup at run time is a plain three-byte copy. Rows are four bytes
// wide, but only the first three are used.
struct TTokenTable
{
    char FText[coLastTabled - coFirstTabled + 1][4];

    constexpr TTokenTable()
        : FText()
    {
        for (std::int32_t VValue = coFirstTabled; VValue <= coLastTabled; ++VValue) {
            char *VToken = FText[VValue - coFirstTabled];
            std::int32_t VRest = VValue < 0 ? -VValue : VValue;
            int VPos = 2;
            // Digits are written from the right, and the loop body runs once even for 0, which
            // gives "  0". For -7 it writes '7' at 2, then '-' at 1 and a space at 0.
            do {
                VToken[VPos--] = static_cast<char>('0' + VRest % 10);
                VRest /= 10;
            } while (VRest > 0);
            if (VValue < 0)
                VToken[VPos--] = '-';
            while (VPos >= 0)
                VToken[VPos--] = ' ';
        }
    }
};

constexpr TTokenTable coTokens;

// Writes the slots from AFrom up to but not including ATo and returns the position after the last
// character, with no terminator. Equal bounds write nothing. The caller must provide room for
// coMaxTokenLength characters per element.
char *AppendElements(char *APos, const TIntArray &AArray, std::int32_t AFrom, std::int32_t ATo)
{
    const std::int32_t VCount = CheckedSub(ATo, AFrom);
    // The whole range is checked once here, so the loop can read through a raw pointer.
    const std::int32_t *VValue = AArray.Slots(AFrom, VCount);
    for (std::int32_t i = 0; i < VCount; ++i) {
        if (VValue[i] >= coFirstTabled && VValue[i] <= coLastTabled) {
            std::memcpy(APos, coTokens.FText[VValue[i] - coFirstTabled], 3);
            APos += 3;
            continue;
        }
        // Written in place, then right-aligned to three characters if shorter.
        char *VEnd = std::to_chars(APos, APos + coMaxTokenLength, VValue[i]).ptr;
        const std::ptrdiff_t VLength = VEnd - APos;
        if (VLength < 3) {
            std::memmove(APos + 3 - VLength, APos, VLength);
            std::memset(APos, ' ', 3 - VLength);
            VEnd = APos + 3;
        }
        APos = VEnd;
    }
    return APos;
}

char *AppendFreeSlots(char *APos, std::int32_t ACount)
{
    for (std::int32_t i = 0; i < ACount; ++i) {
        std::memcpy(APos, " __", 3);
        APos += 3;
    }
    return APos;
}

// A view of ATokens tokens never needs more than this.
std::string ViewBuffer(std::int32_t ATokens)
{
    // The 2 is for the brackets: 8 tokens reserve 2 + 8 * 11 = 90 characters, and the callers trim
    // the rest.
    return std::string(2 + static_cast<std::size_t>(ATokens) * coMaxTokenLength, '\0');
}

} // namespace

TOverflowError::TOverflowError()
    : std::overflow_error("Arithmetic overflow")
{
}

TRangeError::TRangeError()
    : std::out_of_range("Range check error")
{
}

void RaiseOverflow()
{
    throw TOverflowError();
}

void RaiseRangeError()
{
    throw TRangeError();
}

void RaiseAssertion(const char *AMessage, const char *AFile, int ALine)
{
    std::string_view VFile = AFile;
    // Both separators are searched for, since __FILE__ may use either; a name without one is kept
    // whole.
    const std::size_t VSlash = VFile.find_last_of("/\\");
    if (VSlash != std::string_view::npos)
        VFile.remove_prefix(VSlash + 1);
    throw TAssertionFailed(std::string(AMessage) + " (" + std::string(VFile) + ", line " + std::to_string(ALine) + ")");
}

TIntArray::TIntArray(const TIntArray &AOther)
    : TIntArray(ForOverwrite(AOther.FLength))
{
    std::copy_n(AOther.Slots(0, AOther.FLength), FLength, FData.get());
}

TIntArray &TIntArray::operator=(const TIntArray &AOther)
{
    // The copy is completed before it is moved in, so a failed allocation leaves the target as it
    // was.
    if (this != &AOther)
        *this = TIntArray(AOther);
    return *this;
}

TIntArray TIntArray::ForOverwrite(std::int32_t ALength)
{
    const std::size_t VLength = SizeOf(ALength);
    TIntArray VArray;
    // Default-initialised, as std::make_unique_for_overwrite would make it;
    // emscripten's C++ library lacks that function.
    VArray.FData = std::unique_ptr<std::int32_t[]>(new std::int32_t[VLength]);
    VArray.FLength = ALength;
    return VArray;
}

const std::int32_t *TIntSlots::Slots(std::int32_t AIndex, std::int32_t ACount) const
{
    // An empty range may start at the very end: index 8 with count 0 passes for 8 slots.
    CheckSlotRange(AIndex, ACount, FLength);
    return FData + AIndex;
}

std::int32_t *TIntArray::Slots(std::int32_t AIndex, std::int32_t ACount)
{
    CheckSlotRange(AIndex, ACount, FLength);
    return FData.get() + AIndex;
}

const std::int32_t *TIntArray::Slots(std::int32_t AIndex, std::int32_t ACount) const
{
    return View().Slots(AIndex, ACount);
}

TIntArray TQueueOfInt::ExtendArray(TIntSlots AA, std::int32_t AHead, std::int32_t ACount)
{
    // At 2^30 slots the doubling raises TOverflowError before anything is allocated.
    return Relocated(AA, AHead, ACount, CheckedAdd(AA.Length(), AA.Length()));
}

TIntArray TQueueOfInt::ShrinkArray(TIntSlots AA, std::int32_t AHead, std::int32_t ACount)
{
    // RemFirst calls this only with ACount below half the capacity, so the elements fit with a
    // slot to spare: 7 elements from 16 slots go into 8.
    return Relocated(AA, AHead, ACount, AA.Length() / 2);
}

TIntArray TQueueOfInt::Relocated(TIntSlots AA, std::int32_t AHead, std::int32_t ACount, std::int32_t ANewCapacity)
{
    TIntArray VA = TIntArray::ForOverwrite(ANewCapacity);
    // The elements lie in at most two runs: AHead up to the end, then from 0.
    // The free slots after them are left as they come: nothing reads a free
    // slot before a Put writes it, and filling them would cost as much as
    // the copy itself.
    const std::int32_t VFirstRun = std::min(ACount, CheckedSub(AA.Length(), AHead));
    // With 8 slots, AHead 5 and ACount 8, the first run is slots 5 to 7, copied to 0 to 2, and the
    // second is slots 0 to 4, copied to 3 to 7. Without a wrap the second run is empty.
    const std::int32_t VSecondRun = CheckedSub(ACount, VFirstRun);
    std::copy_n(AA.Slots(AHead, VFirstRun), VFirstRun, VA.Slots(0, VFirstRun));
    std::copy_n(AA.Slots(0, VSecondRun), VSecondRun, VA.Slots(VFirstRun, VSecondRun));
    return VA;
}

void TQueueOfInt::CheckInvariants() const
{
    // The capacity is checked first because the later checks rely on it, the last one as a
    // divisor. A power of two shares no bit with its predecessor: 8 & 7 is 0, while 12 & 11 is 8.
    const std::int32_t VCapacity = FA.Length();
    Require(VCapacity >= coMinQueueSize && (VCapacity & (VCapacity - 1)) == 0, "TQueueOfInt.capacity invariant failed");
    Require(FCount >= 0 && FCount < VCapacity, "TQueueOfInt.count invariant failed");
    Require(FHead >= 0 && FHead < VCapacity && FTail >= 0 && FTail < VCapacity, "TQueueOfInt.index invariant failed");
    Require(FTail == (std::int64_t(FHead) + FCount) % VCapacity, "TQueueOfInt.tail invariant failed");
}

std::string QueueInternally(const TQueueOfInt &AQueue)
{
    const std::int32_t VCapacity = AQueue.FA.Length();
    std::string VText = ViewBuffer(VCapacity);
    char *VPos = VText.data();
    *VPos++ = '[';
    // Equal indices mean an empty queue, so this branch then prints every slot as free. Otherwise
    // the elements wrap: with 8 slots, head 3 and tail 2, slots 0 and 1 are elements, slot 2 is
    // free and 3 to 7 are elements.
    if (AQueue.FHead <= AQueue.FTail) {
        VPos = AppendFreeSlots(VPos, AQueue.FHead);
        VPos = AppendElements(VPos, AQueue.FA, AQueue.FHead, AQueue.FTail);
        VPos = AppendFreeSlots(VPos, CheckedSub(VCapacity, AQueue.FTail));
    } else {
        VPos = AppendElements(VPos, AQueue.FA, 0, AQueue.FTail);
        VPos = AppendFreeSlots(VPos, CheckedSub(AQueue.FHead, AQueue.FTail));
        VPos = AppendElements(VPos, AQueue.FA, AQueue.FHead, VCapacity);
    }
    *VPos++ = ']';
    VText.resize(VPos - VText.data());
    return VText;
}

std::string QueueExternally(const TQueueOfInt &AQueue)
{
    const std::int32_t VCapacity = AQueue.FA.Length();
    // The number of elements, derived from the indices: with 8 slots, head 6 and tail 3 it is (8 -
    // 6) + 3 = 5.
    const std::int32_t VTokens = AQueue.FHead <= AQueue.FTail
        ? CheckedSub(AQueue.FTail, AQueue.FHead)
        : CheckedAdd(CheckedSub(VCapacity, AQueue.FHead), AQueue.FTail);
    std::string VText = ViewBuffer(VTokens);
    char *VPos = VText.data();
    *VPos++ = '[';
    if (AQueue.FHead <= AQueue.FTail) {
        VPos = AppendElements(VPos, AQueue.FA, AQueue.FHead, AQueue.FTail);
    } else {
        // The run up to the end of the storage holds the older elements, so it goes before the run
        // from slot 0.
        VPos = AppendElements(VPos, AQueue.FA, AQueue.FHead, VCapacity);
        VPos = AppendElements(VPos, AQueue.FA, 0, AQueue.FTail);
    }
    *VPos++ = ']';
    VText.resize(VPos - VText.data());
    return VText;
}

TQueueShape QueueShape(const TQueueOfInt &AQueue)
{
    TQueueShape VShape{AQueue.FA.Length(), AQueue.FHead, AQueue.FCount, {}};
    // The limit also keeps FHead + i small, so the sum in the index cannot overflow.
    if (VShape.FCapacity <= coShapeValueSlots) {
        for (std::int32_t i = 0; i < VShape.FCount; ++i)
            VShape.FValues.push_back(AQueue.FA[(VShape.FHead + i) % VShape.FCapacity]);
    }
    return VShape;
}

std::int32_t QueueSlot(const TQueueOfInt &AQueue, std::int32_t ASlot)
{
    return AQueue.FA[ASlot];
}
