/*
 * Checks the text side of the calendar: changing digits between scripts, reading integers, reading
 * the three fields of a date, and the tables of names. The parts build on one another, since
 * integer parsing takes Latin digits only and a field typed in Persian digits is readable only in
 * Persian mode. The digit and integer cases are table rows run one by one, and refusals are
 * recognised by the exception thrown.
 */
#include "CalendarNames.h"
#include "ConvertError.h"
#include "DateInput.h"
#include "Digits.h"
#include "ExpectedTexts.h"
#include "IntegerParse.h"
#include "Utf16.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

using namespace zelvato;

namespace {

// ---- Digit shaping ------------------------------------------------------------------------

struct Shaping {
    const char* name;
    std::u16string_view input;
    std::u16string_view persian; // ToPersianDigits(input)
    std::u16string_view latin;   // ToLatinDigits(input)
};

std::ostream& operator<<(std::ostream& os, const Shaping& s) {
    return os << s.name;
}

// The two functions are not mirror images: ToLatinDigits changes both Persian and Arabic-Indic
// digits, ToPersianDigits only Latin ones, so the mixed row gives 123 one way and keeps its
// Arabic-Indic 3 the other. The last row states its length of 3 because a view made from the bare
// literal would end at the NUL. Its literal is split after \0, as a 5 straight behind it would be
// read as part of the octal escape.
constexpr Shaping kShapings[] = {
    {"empty", u"", u"", u""},
    {"latin year", u"1399", u"\u06F1\u06F3\u06F9\u06F9", u"1399"},
    {"all ten digits", u"0123456789",
     u"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9", u"0123456789"},
    {"persian year", u"\u06F1\u06F3\u06F9\u06F9", u"\u06F1\u06F3\u06F9\u06F9", u"1399"},
    {"arabic-indic year left alone by ToPersianDigits", u"\u0661\u0663\u0669\u0669",
     u"\u0661\u0663\u0669\u0669", u"1399"},
    {"all ten arabic-indic digits", u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669",
     u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", u"0123456789"},
    {"non-digits pass", u"1.a-\u0628/:", u"\u06F1.a-\u0628/:", u"1.a-\u0628/:"},
    {"neighbours of the digit blocks pass", u"/:\u065F\u066A\u06EF\u06FA",
     u"/:\u065F\u066A\u06EF\u06FA", u"/:\u065F\u066A\u06EF\u06FA"},
    {"mixed blocks", u"1\u06F2\u0663", u"\u06F1\u06F2\u0663", u"123"},
    {"NUL and lone surrogate",
     std::u16string_view(u"\0"
                         u"5\xD800",
                         3),
     std::u16string_view(u"\0\u06F5\xD800", 3),
     std::u16string_view(u"\0"
                         u"5\xD800",
                         3)},
};

class ShapingTest : public testing::TestWithParam<Shaping> {};

TEST_P(ShapingTest, MapsOnlyDigits) {
    const Shaping& s = GetParam();
    EXPECT_EQ(ToPersianDigits(s.input), s.persian);
    EXPECT_EQ(ToLatinDigits(s.input), s.latin);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapingTest, testing::ValuesIn(kShapings));

TEST(Shaping, LatinOfPersianGivesBackTheInput) {
    // Holds only for text without Persian or Arabic-Indic digits of its own; those would come back
    // as Latin ones.
    const std::u16string text = u"2021.3/21 \u0628 x9";
    EXPECT_EQ(ToLatinDigits(ToPersianDigits(text)), text);
}

// ---- Integer parsing --------------------------------------------------------------------

struct Parse {
    std::u16string_view text;
    bool valid;
    // Read only when valid is true; the refused rows hold 0 as a filler.
    std::int32_t value;
};

std::ostream& operator<<(std::ostream& os, const Parse& p) {
    // The text is UTF-16 and the stream takes bytes, so it is converted; the quotes make an empty
    // text or a stray space visible.
    return os << '"' << ToUtf8(p.text) << '"';
}

// The limit is on the value, not on the number of digits: leading zeros are accepted at any length
// shown, while 2147483648, one past INT_MAX, is refused. Spaces, hexadecimal forms and digits of
// other scripts are refused and not skipped.
constexpr Parse kParses[] = {
    {u"0", true, 0},
    {u"2021", true, 2021},
    {u"0012", true, 12},
    {u"-0", true, 0},
    {u"+5", true, 5},
    {u"-17", true, -17},
    {u"2147483647", true, INT_MAX},
    {u"-2147483648", true, INT_MIN},
    {u"000000000000000000002147483647", true, INT_MAX},
    {u"2147483648", false, 0},
    {u"-2147483649", false, 0},
    {u"99999999999999999999", false, 0},
    {u"", false, 0},
    {u".", false, 0},
    {u"1.", false, 0},
    {u"-", false, 0},
    {u"+", false, 0},
    {u"--1", false, 0},
    {u" 5", false, 0},
    {u"5 ", false, 0},
    {u"0x10", false, 0},
    {u"$10", false, 0},
    {u"1e3", false, 0},
    {u"\u06F1\u06F4\u06F0\u06F0", false, 0}, // Persian digits
    {u"\u0661\u0664", false, 0},             // Arabic-Indic digits
    {u"\uFF11", false, 0},                   // full-width digit
    {u"1\u200F", false, 0},                  // right-to-left mark
};

class ParseTest : public testing::TestWithParam<Parse> {};

TEST_P(ParseTest, ReadsPlainDecimalIntegersOnly) {
    const Parse& p = GetParam();
    // Refusal means an EConvertError, not a default value, so a caller can't take 0 for a number
    // that was read.
    if (p.valid)
        EXPECT_EQ(StrToInt(p.text), p.value);
    else
        EXPECT_THROW((void)StrToInt(p.text), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseTest, testing::ValuesIn(kParses));

// ---- Reading the three date fields ---------------------------------------------------------

TEST(ReadDateFields, ReadsLatinDigitsOrPersianDigitsAsTheModeSays) {
    using Date = std::array<std::int32_t, 3>;
    EXPECT_EQ(ReadDateFields(u"2021", u"3", u"21", false), (Date{2021, 3, 21}));
    // Persian mode accepts Persian, Arabic-Indic and Latin digits, here one kind in each field.
    EXPECT_EQ(ReadDateFields(u"\u06F1\u06F3\u06F5\u06F7", u"\u0661\u0661", u"22", true),
              (Date{1357, 11, 22}));
}

TEST(ReadDateFields, AnyFieldThatIsNoIntegerGivesTheOneMessage) {
    // The third row has two bad fields and still gives the one message. In the fourth, Persian
    // digits are refused because the mode is off; in the last the mode is on, but the trailing
    // space is not a digit.
    for (const auto& [year, month, day, persian] :
         {std::tuple{u"", u"3", u"21", false}, std::tuple{u"2021", u"3", u"1.", false},
          std::tuple{u"2021", u"x", u"", false},
          std::tuple{u"\u06F1\u06F4\u06F0\u06F0", u"1", u"1", false},
          std::tuple{u"1400", u"1", u"\u06F1 ", true}}) {
        try {
            (void)ReadDateFields(year, month, day, persian);
            // Gets here only when nothing was thrown.
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), expected::IntegerMessage);
        }
    }
}

// ---- Name tables --------------------------------------------------------------------------

template <std::size_t N>
void ExpectTable(const char* name, const NameTable<N>& table,
                 const std::array<std::u16string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        // The tables count from 1 and the expected array from 0, so names[0] is compared with
        // table[1].
        const int index = static_cast<int>(i + 1);
        EXPECT_EQ(table[index], names[i]) << name << "[" << index << "]";
    }
    // Both neighbours of the valid range must throw, so an index counted from 0 by mistake is
    // reported instead of giving a wrong name.
    EXPECT_THROW((void)table[0], std::out_of_range) << name;
    EXPECT_THROW((void)table[static_cast<int>(N + 1)], std::out_of_range) << name;
}

TEST(NameTables, HoldEveryNameExactlyFromIndexOne) {
    // The size is deduced from both arguments, so a table and its expected list of different
    // lengths would not compile.
    ExpectTable("WeekDayNamesEn", WeekDayNamesEn, expected::WeekDaysEn);
    ExpectTable("WeekDayNamesFa", WeekDayNamesFa, expected::WeekDaysFa);
    ExpectTable("GregorianMonthNamesEn", GregorianMonthNamesEn, expected::GregorianMonthsEn);
    ExpectTable("GregorianMonthNamesFa", GregorianMonthNamesFa, expected::GregorianMonthsFa);
    ExpectTable("SolarHijriMonthNamesEn", SolarHijriMonthNamesEn, expected::SolarHijriMonthsEn);
    ExpectTable("SolarHijriMonthNamesFa", SolarHijriMonthNamesFa, expected::SolarHijriMonthsFa);
}

} // namespace
