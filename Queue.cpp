#include "Queue.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Out of line, so that the checks on the hot paths stay small.
[[noreturn, gnu::noinline, gnu::cold]] void RaiseOverflow()
{
    throw TOverflowError();
}

[[noreturn, gnu::noinline, gnu::cold]] void RaiseRangeError()
{
    throw TRangeError();
}

std::int32_t CheckedAdd(std::int32_t A, std::int32_t B)
{
    std::int32_t VResult;
    if (__builtin_add_overflow(A, B, &VResult)) [[unlikely]]
        RaiseOverflow();
    return VResult;
}

std::int32_t CheckedSub(std::int32_t A, std::int32_t B)
{
    std::int32_t VResult;
    if (__builtin_sub_overflow(A, B, &VResult)) [[unlikely]]
        RaiseOverflow();
    return VResult;
}

std::size_t NonNegative(std::int32_t ALength)
{
    if (ALength < 0) [[unlikely]]
        RaiseRangeError();
    return static_cast<std::size_t>(ALength);
}

// Large storage comes fresh from the system at every growth, and taking
// its pages one 4 KiB fault at a time cost half the time of filling and
// draining 10^7 elements. Where the system offers 2 MiB pages on request,
// ask for them over the whole 2 MiB stretches of the block; it is only
// advice, and nothing changes where it is not taken.
void AdviseLargePages(void *AData, std::size_t ABytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t coLargePage = 2 * 1024 * 1024;
    const auto VFrom = reinterpret_cast<std::uintptr_t>(AData);
    const std::uintptr_t VStart = (VFrom + coLargePage - 1) & ~(coLargePage - 1);
    const std::uintptr_t VEnd = (VFrom + ABytes) & ~(coLargePage - 1);
    if (VStart < VEnd)
        madvise(reinterpret_cast<void *>(VStart), VEnd - VStart, MADV_HUGEPAGE);
#else
    (void)AData;
    (void)ABytes;
#endif
}

// Longest "%3d" token: "-2147483648".
constexpr std::size_t coMaxTokenLength = 11;

// The "%3d" tokens of -99 .. 999, the values a view mostly shows, ready to copy.
constexpr std::int32_t coFirstTabled = -99;
constexpr std::int32_t coLastTabled = 999;

struct TTokenTable
{
    char FText[coLastTabled - coFirstTabled + 1][4];

    constexpr TTokenTable() : FText()
    {
        for (std::int32_t VValue = coFirstTabled; VValue <= coLastTabled; ++VValue) {
            char *VToken = FText[VValue - coFirstTabled];
            std::int32_t VRest = VValue < 0 ? -VValue : VValue;
            int VPos = 2;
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

char *AppendElements(char *APos, const TIntArray &AArray, std::int32_t AFrom, std::int32_t ATo)
{
    const std::int32_t VCount = CheckedSub(ATo, AFrom);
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

void RaiseAssertion(const char *AMessage, const char *AFile, int ALine)
{
    std::string_view VFile = AFile;
    const std::size_t VSlash = VFile.find_last_of("/\\");
    if (VSlash != std::string_view::npos)
        VFile.remove_prefix(VSlash + 1);
    throw TAssertionFailed(std::string(AMessage) + " (" + std::string(VFile) + ", line "
                           + std::to_string(ALine) + ")");
}

TIntArray::TIntArray(std::int32_t ALength)
    : FData(std::make_unique<std::int32_t[]>(NonNegative(ALength)))
    , FLength(ALength)
{
}

TIntArray TIntArray::ForOverwrite(std::int32_t ALength)
{
    const std::size_t VLength = NonNegative(ALength);
    TIntArray VArray;
    VArray.FData = std::make_unique_for_overwrite<std::int32_t[]>(VLength);
    VArray.FLength = ALength;
    AdviseLargePages(VArray.FData.get(), VLength * sizeof(std::int32_t));
    return VArray;
}

// One unsigned comparison covers both ends: a negative index wraps above
// every length.
std::int32_t &TIntArray::operator[](std::int32_t AIndex)
{
    if (static_cast<std::uint32_t>(AIndex) >= static_cast<std::uint32_t>(FLength)) [[unlikely]]
        RaiseRangeError();
    return FData[AIndex];
}

std::int32_t TIntArray::operator[](std::int32_t AIndex) const
{
    if (static_cast<std::uint32_t>(AIndex) >= static_cast<std::uint32_t>(FLength)) [[unlikely]]
        RaiseRangeError();
    return FData[AIndex];
}

std::int32_t *TIntArray::Slots(std::int32_t AIndex, std::int32_t ACount)
{
    CheckRange(AIndex, ACount);
    return FData.get() + AIndex;
}

const std::int32_t *TIntArray::Slots(std::int32_t AIndex, std::int32_t ACount) const
{
    CheckRange(AIndex, ACount);
    return FData.get() + AIndex;
}

void TIntArray::CheckRange(std::int32_t AIndex, std::int32_t ACount) const
{
    // In 64 bits so that AIndex + ACount cannot wrap past the check.
    const std::int64_t VEnd = std::int64_t(AIndex) + ACount;
    if (AIndex < 0 || ACount < 0 || VEnd > FLength) [[unlikely]]
        RaiseRangeError();
}

TQueueOfInt::TQueueOfInt()
    : FA(coMinQueueSize)
{
}

std::int32_t TQueueOfInt::Count() const
{
    return FCount;
}

bool TQueueOfInt::IsEmpty() const
{
    return FCount == 0;
}

void TQueueOfInt::Put(std::int32_t AValue)
{
    // Everything is read before the element is stored: the store could
    // otherwise, as far as the compiler knows, change the fields.
    const std::int32_t VCapacity = Capacity();
    const std::int32_t VOldTail = FTail;
    const std::int32_t VNewTail = Wrap(CheckedAdd(VOldTail, 1));
    const std::int32_t VNewCount = CheckedAdd(FCount, 1);
    FA[VOldTail] = AValue;
    FTail = VNewTail;
    FCount = VNewCount;
    if (VCapacity == VNewCount) [[unlikely]]
        ExtendArrayAfterPut(VOldTail);
}

void TQueueOfInt::RemFirst()
{
    Require(!IsEmpty(), "TQueueOfInt.RemFirst.pre failed");
    const std::int32_t VHalf = Capacity() >> 1; // the capacity is positive
    const std::int32_t VNewCount = CheckedSub(FCount, 1);
    const std::int32_t VNewHead = Wrap(CheckedAdd(FHead, 1));
    FCount = VNewCount;
    FHead = VNewHead;
    if (VNewCount < VHalf && VHalf >= coMinQueueSize) [[unlikely]]
        ShrinkArrayAfterRemFirst();
}

std::int32_t TQueueOfInt::First() const
{
    Require(!IsEmpty(), "TQueueOfInt.First.pre failed");
    return FA[FHead];
}

std::int32_t TQueueOfInt::Capacity() const
{
    return FA.Length();
}

// The capacity is always a power of two, so the mask is "mod capacity".
std::int32_t TQueueOfInt::Wrap(std::int32_t AIndex) const
{
    return AIndex & (Capacity() - 1);
}

void TQueueOfInt::ExtendArray()
{
    Relocate(CheckedAdd(Capacity(), Capacity()));
}

void TQueueOfInt::ShrinkArray()
{
    Relocate(Capacity() / 2);
}

void TQueueOfInt::ExtendArrayAfterPut(std::int32_t AOldTail)
{
    try {
        ExtendArray();
    } catch (...) {
        // The storage is full and cannot grow: take the element back out so
        // that a free slot remains and the queue is as it was.
        FTail = AOldTail;
        FCount = FCount - 1;
        throw;
    }
}

void TQueueOfInt::ShrinkArrayAfterRemFirst()
{
    try {
        ShrinkArray();
    } catch (const std::bad_alloc &) {
        // The element is gone and the larger storage still holds the rest
        // correctly; keeping it is sound, and the next removal tries again.
    }
}

void TQueueOfInt::Relocate(std::int32_t ANewCapacity)
{
    TIntArray VA = TIntArray::ForOverwrite(ANewCapacity);
    // The elements lie in at most two runs: FHead up to the end, then from 0.
    // The free slots after them are left as they come: nothing reads a free
    // slot before a Put writes it, and filling them would cost as much as
    // the copy itself.
    const std::int32_t VFirstRun = std::min(FCount, CheckedSub(Capacity(), FHead));
    const std::int32_t VSecondRun = CheckedSub(FCount, VFirstRun);
    std::copy_n(FA.Slots(FHead, VFirstRun), VFirstRun, VA.Slots(0, VFirstRun));
    std::copy_n(FA.Slots(0, VSecondRun), VSecondRun, VA.Slots(VFirstRun, VSecondRun));
    FHead = 0;
    FTail = FCount;
    FA = std::move(VA);
}

void TQueueOfInt::CheckInvariants() const
{
    const std::int32_t VCapacity = Capacity();
    Require(VCapacity >= coMinQueueSize && (VCapacity & (VCapacity - 1)) == 0,
            "TQueueOfInt.capacity invariant failed");
    Require(FCount >= 0 && FCount < VCapacity, "TQueueOfInt.count invariant failed");
    Require(FHead >= 0 && FHead < VCapacity && FTail >= 0 && FTail < VCapacity,
            "TQueueOfInt.index invariant failed");
    Require(FTail == (std::int64_t(FHead) + FCount) % VCapacity,
            "TQueueOfInt.tail invariant failed");
}

std::string QueueInternally(const TQueueOfInt &AQueue)
{
    const std::int32_t VCapacity = AQueue.FA.Length();
    std::string VText = ViewBuffer(VCapacity);
    char *VPos = VText.data();
    *VPos++ = '[';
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
    const std::int32_t VTokens = AQueue.FHead <= AQueue.FTail
                                     ? CheckedSub(AQueue.FTail, AQueue.FHead)
                                     : CheckedAdd(CheckedSub(VCapacity, AQueue.FHead), AQueue.FTail);
    std::string VText = ViewBuffer(VTokens);
    char *VPos = VText.data();
    *VPos++ = '[';
    if (AQueue.FHead <= AQueue.FTail) {
        VPos = AppendElements(VPos, AQueue.FA, AQueue.FHead, AQueue.FTail);
    } else {
        VPos = AppendElements(VPos, AQueue.FA, AQueue.FHead, VCapacity);
        VPos = AppendElements(VPos, AQueue.FA, 0, AQueue.FTail);
    }
    *VPos++ = ']';
    VText.resize(VPos - VText.data());
    return VText;
}
