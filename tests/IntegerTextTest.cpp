/*
 * Checks TryStrToInt and StrToInt together over one table, so that both must agree on which texts
 * are integers and on their values. A row holds a text and its value, or no value when the text is
 * to be refused. The test body compares the first function's optional with the row, then expects
 * the second to return the same number or to throw TConvertError with the text quoted in its
 * message.
 */
#include "IntegerText.h"

#include <gtest/gtest.h>

namespace {

struct TIntegerCase
{
    std::string FText;
    std::optional<std::int32_t> FValue;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TIntegerCase. It makes a failing row show its text and not its raw bytes.
void PrintTo(const TIntegerCase &ACase, std::ostream *AOut)
{
    *AOut << '"' << ACase.FText << '"';
}

class IntegerTextTest : public testing::TestWithParam<TIntegerCase>
{
};

TEST_P(IntegerTextTest, AcceptsExactlyTheValidTexts)
{
    const TIntegerCase &VCase = GetParam();
    EXPECT_EQ(TryStrToInt(VCase.FText), VCase.FValue);
    if (VCase.FValue) {
        EXPECT_EQ(StrToInt(VCase.FText), *VCase.FValue);
    } else {
        try {
            StrToInt(VCase.FText);
            ADD_FAILURE() << "accepted";
        } catch (const TConvertError &E) {
            EXPECT_EQ(std::string(E.what()), "\"" + VCase.FText + "\" is an invalid integer");
        }
    }
}

// Gives a row an empty FValue, which sends the test into its exception branch.
const std::nullopt_t coInvalid = std::nullopt;

// Outside base ten the digits are read as 32 bits, made signed, and only then negated. So
// -$FFFFFFFF is first -1 and then 1, while -$80000000 would become 2147483648, which does not fit.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerTextTest,
    testing::Values(
        // Decimal, signs, blanks in front.
        TIntegerCase{"0", 0}, TIntegerCase{"42", 42}, TIntegerCase{"+7", 7}, TIntegerCase{"-7", -7},
        TIntegerCase{"007", 7}, TIntegerCase{"-0", 0}, TIntegerCase{"  5", 5}, TIntegerCase{"\t \t-12", -12},
        TIntegerCase{"2147483647", INT32_MAX}, TIntegerCase{"-2147483648", INT32_MIN},
        TIntegerCase{"000000000002147483647", INT32_MAX}, TIntegerCase{"2147483648", coInvalid},
        TIntegerCase{"-2147483649", coInvalid}, TIntegerCase{"99999999999999999999", coInvalid},
        // Hexadecimal under every prefix, all 32 bits read as signed.
        TIntegerCase{"$F", 15}, TIntegerCase{"$f", 15}, TIntegerCase{"xFF", 255}, TIntegerCase{"XfF", 255},
        TIntegerCase{"0x10", 16}, TIntegerCase{"0X10", 16}, TIntegerCase{"-$10", -16}, TIntegerCase{"+0x1", 1},
        TIntegerCase{"$7FFFFFFF", INT32_MAX}, TIntegerCase{"$80000000", INT32_MIN}, TIntegerCase{"$FFFFFFFF", -1},
        TIntegerCase{"-$FFFFFFFF", 1}, TIntegerCase{"$000000000FFFFFFFF", -1}, TIntegerCase{"$100000000", coInvalid},
        TIntegerCase{"-$80000000", coInvalid}, TIntegerCase{"$G", coInvalid}, TIntegerCase{"0x", coInvalid},
        TIntegerCase{"$", coInvalid}, TIntegerCase{"x", coInvalid}, TIntegerCase{"0xx1", coInvalid},
        TIntegerCase{"$$1", coInvalid},
        // Binary and octal.
        TIntegerCase{"%101", 5}, TIntegerCase{"-%1", -1}, TIntegerCase{"%11111111111111111111111111111111", -1},
        TIntegerCase{"%111111111111111111111111111111111", coInvalid}, TIntegerCase{"%2", coInvalid},
        TIntegerCase{"%", coInvalid}, TIntegerCase{"&17", 15}, TIntegerCase{"&37777777777", -1},
        TIntegerCase{"&40000000000", coInvalid}, TIntegerCase{"&8", coInvalid}, TIntegerCase{"&", coInvalid},
        // Not integers at all.
        TIntegerCase{"", coInvalid}, TIntegerCase{" ", coInvalid}, TIntegerCase{"-", coInvalid},
        TIntegerCase{"+", coInvalid}, TIntegerCase{"5 ", coInvalid}, TIntegerCase{"5\t", coInvalid},
        TIntegerCase{"- 5", coInvalid}, TIntegerCase{"--5", coInvalid}, TIntegerCase{"+-5", coInvalid},
        TIntegerCase{"1e3", coInvalid}, TIntegerCase{"1.0", coInvalid}, TIntegerCase{"12a", coInvalid},
        TIntegerCase{"\n5", coInvalid}, TIntegerCase{"0b1", coInvalid}, TIntegerCase{"\xEF\xBC\x95", coInvalid},
        TIntegerCase{"5\x01", coInvalid}));

} // namespace
