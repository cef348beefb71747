// Whole numbers as the user types them into the value field.
//
// A valid text is, in order: any spaces and tabs; an optional "+" or "-";
// an optional base prefix ("$", "x", "X", "0x", "0X" hexadecimal, "%" binary,
// "&" octal, none decimal); then one or more digits of that base, leading
// zeros allowed, up to the very end. A decimal value must fit in 32 signed
// bits. Any other base may use all 32 bits and is read as the signed number
// with those bits; a "-" in front then negates that number, and a text whose
// negation has no 32-bit value ("-$80000000") is not valid.

#ifndef INTEGERTEXT_H
#define INTEGERTEXT_H

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class TConvertError : public std::invalid_argument
{
public:
    explicit TConvertError(std::string_view AText);
};

// The value of AText, or nothing when it is not a valid integer.
std::optional<std::int32_t> TryStrToInt(std::string_view AText);
// The value of AText; raises TConvertError when it is not a valid integer.
std::int32_t StrToInt(std::string_view AText);

#endif
