/*
 * Checks how numbers become text and back: short forms, pictures, zero filling, amounts in Spanish
 * words, and the wrapping of texts to a width. Most tests feed a table of values to one function,
 * with widths chosen so that the result just fits or just does not.
 */
#include "runtime/text/numbers.h"

#include "runtime/text/amount_in_words.h"
#include "runtime/text/wrapping.h"
#include "support/printers.h"

namespace talmira {
namespace {

TEST(NumberTexts, ShortTextsKeepWhatFits)
{
    // Decimals give way before the whole part: -12.345 in 5 places becomes "-12,3". Rounding comes
    // before the fit, so 999.5 without decimals turns into 1000 and no longer fits in 3 places,
    // which gives stars. A value that rounds to zero loses its minus.
    const std::tuple<Decimal, int, int, const char*> cases[] = {
        {12.5_d, 10, 2, "12,5"}, {12, 10, 2, "12"},          {0, 10, 2, "0"},        {1000, 5, 2, "1000"},
        {1500, 6, 0, "1500"},    {-12.345_d, 5, 3, "-12,3"}, {999.5_d, 3, 0, "***"}, {-0.001_d, 6, 2, "0"}};
    for (const auto& [number, width, decimals, text] : cases)
        EXPECT_EQ(strx(number, width, decimals), text);
}

TEST(NumberTexts, PicturesAndZeroFilling)
{
    EXPECT_EQ(xtransform(1234.567_d, "999,999.99"), "  1,234.57");
    EXPECT_EQ(xtransform(-123, "9,999.9"), " -123.0");
    EXPECT_EQ(xtransform(0.5_d, "9,999.99"), "    0.50");
    // The picture has no place before the point, so the leading zero is left out instead of giving
    // stars.
    EXPECT_EQ(xtransform(0.5_d, ".99"), ".50");
    EXPECT_EQ(xtransform(1000, "999"), "***");
    // WithPoint drops the minus and WithSign keeps it within the 8 places. Whole cuts 12.9 down to
    // 12, whereas xfciu rounds 122.5 up to 123.
    EXPECT_EQ(xfmtNtoC(-12.5_d, 8, ZeroFilled::WithPoint), "00012.50");
    EXPECT_EQ(xfmtNtoC(-12.5_d, 8, ZeroFilled::WithSign), "-0012,50");
    EXPECT_EQ(xfmtNtoC(12.9_d, 5, ZeroFilled::Whole), "00012");
    EXPECT_EQ(xfciu(122.5_d, 5), "0 0 1 2 3");
}

TEST(NumberTexts, ReadsNumbersWithTheirSignAndAllTheirDecimals)
{
    EXPECT_EQ(xNumeric("12.345", 3), 12.345_d);
    EXPECT_EQ(xNumeric(" -12,5", 5), -12.5_d);
    EXPECT_EQ(xNumeric("-0.05", 3), -0.05_d);
    // The second argument does not limit the decimals: all six are kept although it is 2.
    EXPECT_EQ(xNumeric("7.123456", 2), 7.123456_d);
    EXPECT_EQ(xNumeric("42", 9), Decimal(42));
    EXPECT_EQ(xNumeric("42", 0), Decimal(42));
    // The first byte is the lowest, so 01 02 03 FF reads as FF030201.
    EXPECT_EQ(buf2dword("\x01\x02\x03\xFF"), 0xFF030201);
    EXPECT_THROW(buf2word("a"), std::length_error);
}

TEST(NumberTexts, AmountsInWords)
{
    // Cents are rounded first and may carry, so 0.999 is one with 0 cents. They take two places,
    // hence the double space before a single digit. In Spanish a billón is a million millions, so
    // 21 followed by twelve digits reads "veintiun billones".
    const std::pair<Decimal, const char*> cases[] = {
        {0, "cero con  0/100."},
        {0.5_d, "cero con 50/100."},
        {0.999_d, "uno con  0/100."},
        {21, "veintiuno con  0/100."},
        {-120, "menos ciento veinte con  0/100."},
        {1000, "un mil con  0/100."},
        {100'016, "cien mil dieciseis con  0/100."},
        {1250000.75_d, "un millon, doscientos cincuenta mil con 75/100."},
        {2'000'000'000, "dos mil millones, con  0/100."},
        {21'000'000'000'090, "veintiun billones, noventa con  0/100."}};
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(xLetra(amount), words);
    EXPECT_EQ(xUpperLetter(31.5_d), "TREINTA Y UNO CON 50/100.");
    // Rounding to cents lifts the amount to 10^15, one digit more than the words can hold.
    EXPECT_THROW(xLetra(999999999999999.999_d), std::overflow_error);
}

TEST(Wrapping, LosesNoLetter)
{
    // The text is trimmed first, and its 12 letters become 7 and three dots. With only 4 places
    // the dots are given up.
    EXPECT_EQ(truncx(" abcdefghijkl ", 10), "abcdefg...");
    EXPECT_EQ(truncx("abcdefghijkl", 4), "abcd");
    EXPECT_EQ(applyWordWrap(" abc defgh", 5).join(u'|'), "abc|defgh");
    EXPECT_EQ(applyWordWrap("ab cd ef", 5).join(u'|'), "ab cd|ef");
    EXPECT_EQ(applyWordWrap("abcdefghijkl", 5).join(u'|'), "abcde|fghij|kl");
    // A width of 0 acts as 1, since no letter could be placed otherwise.
    EXPECT_EQ(applyWordWrap("ab", 0).join(u'|'), "a|b");
}

} // namespace
} // namespace talmira
