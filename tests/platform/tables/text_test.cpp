/*
 * Pins down how text, numbers and dates are converted, mostly as tables of input and exact output.
 * The checks are independent of each other and touch no files.
 */
#include "platform/tables/date.hpp"
#include "platform/tables/text.hpp"

#include <gtest/gtest.h>

namespace tables {
namespace {

TEST(Text, EveryByteOfTheCodePageSurvivesTheRoundTrip) {
    std::string bytes;
    for (int code = 0; code < 256; ++code)
        bytes += static_cast<char>(code);
    EXPECT_EQ(toCodePage(fromCodePage(bytes)), bytes);
    // A character outside the code page turns into a question mark. The literal is split after
    // \xF3 because the d that follows would be read as another hex digit.
    EXPECT_EQ(toCodePage("€é Łódź 道"), "\x80\xE9 L\xF3"
                                        "dz ?");
}

TEST(Text, WidthsAndCaseGoByCharacters) {
    EXPECT_EQ(padRight("Peña", 6), "Peña  ");
    // Text wider than asked is cut to its first characters, even when padding on the left.
    EXPECT_EQ(padLeft("ñandú", 2), "ña");
    EXPECT_EQ(upper("peña œ ÷ 道"), "PEÑA Œ ÷ 道");
    EXPECT_EQ(proper("ÉTANG du NORD"), "Étang Du Nord");
    EXPECT_EQ(compareText("AB  ", "AB"), 0);
    EXPECT_LT(compareText("AB", "AB C"), 0);
    EXPECT_GT(compareText("É", "Z"), 0);
}

// 1.005 is stored slightly below its written value yet must give 1.01. A result of zero loses its
// minus sign, .5000 drops its leading zero to fit five places, and a number too wide becomes
// asterisks.
TEST(Text, NumbersRoundHalfAwayFromZeroAsTheyRead) {
    const struct {
        double number;
        int width, decimals;
        const char* text;
    } cases[] = {{1.005, 5, 2, " 1.01"},
                 {-2.5, 3, 0, " -3"},
                 {-0.004, 5, 2, " 0.00"},
                 {9.995, 5, 2, "10.00"},
                 {0.5, 5, 4, ".5000"},
                 {1000, 3, 0, "***"},
                 {-83.12345678, 13, 8, " -83.12345678"},
                 {12345678901.1, 20, 8, "12345678901.10000000"}};
    for (const auto& each : cases)
        EXPECT_EQ(str(each.number, each.width, each.decimals), each.text);
    EXPECT_EQ(val("  -12.50 ft"), -12.5);
    EXPECT_EQ(val("1e3"), 1);
    EXPECT_EQ(val("x1"), 0);
    EXPECT_EQ(val("12345678901.10000000"), 12345678901.1);
}

TEST(Dates, KnowTheCalendar) {
    EXPECT_EQ(Date(2000, 1, 1).julian(), 2451545);
    EXPECT_EQ(Date(9999, 12, 31).text(), "12/31/9999");
    EXPECT_EQ(Date(1, 1, 1).digits(), "00010101");
    EXPECT_TRUE(Date::checked(2024, 2, 29));
    // 1900 divides by 100 but not by 400, so it has no leap day.
    EXPECT_FALSE(Date::checked(1900, 2, 29));
}

} // namespace
} // namespace tables
