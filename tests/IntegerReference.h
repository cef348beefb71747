// The integer text rule written a second way, slow and plain, for the tests
// to check the program against: a regular expression for the shape and
// 128-bit arithmetic for the value.

#ifndef INTEGERREFERENCE_H
#define INTEGERREFERENCE_H

#include <cctype>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>

// A compiler extension, which -Wpedantic would flag at every use.
__extension__ typedef __int128 TWideInt;

inline std::optional<std::int32_t> ReferenceStrToInt(const std::string &AText)
{
    static const std::regex coShape(R"(^[ \t]*([+-]?)(\$|0x|0X|x|X|%|&)?([0-9A-Za-z]+)$)");
    std::smatch VMatch;
    if (!std::regex_match(AText, VMatch, coShape))
        return std::nullopt;
    const bool VNegative = VMatch[1] == "-";
    const std::string VPrefix = VMatch[2];
    const int VBase = VPrefix.empty() ? 10 : VPrefix == "%" ? 2 : VPrefix == "&" ? 8 : 16;
    std::string VDigits = VMatch[3];
    for (char VChar : VDigits) {
        const std::string coAll = "0123456789abcdef";
        const std::size_t VDigit = coAll.find(static_cast<char>(std::tolower(static_cast<unsigned char>(VChar))));
        if (VDigit == std::string::npos || int(VDigit) >= VBase)
            return std::nullopt;
    }
    VDigits.erase(0, VDigits.find_first_not_of('0'));
    // Past 2^40 no base can come back into 32 bits; stop before 128 bits overflow.
    TWideInt VMagnitude = 0;
    for (char VChar : VDigits) {
        VMagnitude = VMagnitude * VBase
            + std::string("0123456789abcdef").find(static_cast<char>(std::tolower(static_cast<unsigned char>(VChar))));
        if (VMagnitude > (TWideInt(1) << 40))
            return std::nullopt;
    }
    TWideInt VValue;
    if (VBase == 10) {
        VValue = VNegative ? -VMagnitude : VMagnitude;
    } else {
        if (VMagnitude > 0xFFFFFFFFll)
            return std::nullopt;
        VValue = VMagnitude >= 0x80000000ll ? VMagnitude - 0x100000000ll : VMagnitude;
        if (VNegative)
            VValue = -VValue;
    }
    if (VValue < INT32_MIN || VValue > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(VValue);
}

#endif
