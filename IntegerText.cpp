/*
 * Reads a typed number from left to right: blanks, sign, base prefix, then digits to the end of
 * the text. TryStrToInt does the work and answers a bad text with an empty result, while StrToInt
 * calls it and turns that empty result into a TConvertError quoting the text.
 */
#include "IntegerText.h"

namespace {

// The value of one digit character, or 99 for anything that is not a digit.
int DigitValue(char AChar)
{
    if (AChar >= '0' && AChar <= '9')
        return AChar - '0';
    if (AChar >= 'a' && AChar <= 'f')
        return AChar - 'a' + 10;
    if (AChar >= 'A' && AChar <= 'F')
        return AChar - 'A' + 10;
    // 99 is above the bases 2, 8, 10 and 16, so one test against the base refuses foreign
    // characters and digits too large for it alike.
    return 99;
}

} // namespace

TConvertError::TConvertError(std::string_view AText)
    : std::invalid_argument(std::string("\"").append(AText).append("\" is an invalid integer"))
{
}

std::optional<std::int32_t> TryStrToInt(std::string_view AText)
{
    std::size_t VPos = 0;
    while (VPos < AText.size() && (AText[VPos] == ' ' || AText[VPos] == '\t'))
        ++VPos;

    bool VNegative = false;
    if (VPos < AText.size() && (AText[VPos] == '+' || AText[VPos] == '-')) {
        VNegative = AText[VPos] == '-';
        ++VPos;
    }

    const std::string_view VRest = AText.substr(VPos);
    int VBase = 10;
    if (VRest.starts_with("0x") || VRest.starts_with("0X")) {
        VBase = 16;
        VPos += 2;
    } else if (VRest.starts_with('$') || VRest.starts_with('x') || VRest.starts_with('X')) {
        VBase = 16;
        ++VPos;
    } else if (VRest.starts_with('%')) {
        VBase = 2;
        ++VPos;
    } else if (VRest.starts_with('&')) {
        VBase = 8;
        ++VPos;
    }

    // An empty text, a lone "-" or a bare "$" ends here, before any digit.
    if (VPos == AText.size())
        return std::nullopt;

    // A decimal magnitude may reach 2^31 only when it is negated; the other
    // bases may fill all 32 bits.
    const std::uint64_t VLimit = VBase != 10 ? 0xFFFFFFFFu : VNegative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t VMagnitude = 0;
    for (; VPos < AText.size(); ++VPos) {
        const int VDigit = DigitValue(AText[VPos]);
        if (VDigit >= VBase)
            return std::nullopt;
        // The limit is tested after each digit, so the product stays far below what 64 bits hold
        // however long the text is.
        VMagnitude = VMagnitude * VBase + VDigit;
        if (VMagnitude > VLimit)
            return std::nullopt;
    }

    // Outside decimal the 32 bits are read as signed before the sign is applied: "$FFFFFFFF" is -1
    // and "-$FFFFFFFF" is 1.
    std::int64_t VValue = VBase == 10 ? std::int64_t(VMagnitude)
                                      : std::int64_t(static_cast<std::int32_t>(std::uint32_t(VMagnitude)));
    if (VNegative)
        VValue = -VValue;
    // "-$80000000" ends here, as negating -2147483648 gives 2147483648.
    if (VValue < INT32_MIN || VValue > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(VValue);
}

std::int32_t StrToInt(std::string_view AText)
{
    const std::optional<std::int32_t> VValue = TryStrToInt(AText);
    if (!VValue)
        throw TConvertError(AText);
    return *VValue;
}
