/*
 * Checks exact decimals, field masks, typed text and moments by calling them directly, without a
 * fixture or shared state, so the tests can run in any order. A mask is exercised at three points:
 * whileTyping gives back the text that stays or nullopt, parse turns finished text into a value
 * that format shows, and refusalFor puts the reason for a refusal into words. Larger sets of cases
 * sit in tables, whose loops print the typed text of a row that fails.
 */
#include "support/printers.h"
#include "values/mask.h"
#include "values/text.h"

namespace talmira {

TEST(Decimals, AreExactAndRoundHalfAwayFromZero)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(1234567890.1235_d * 1000.5_d, 1235185174068.56175_d);
    // The quotient is kept to ten decimals, the last one rounded: 0.66666666666... ends in 7.
    EXPECT_EQ(Decimal(-2) / 3, -0.6666666667_d);
    EXPECT_EQ((2.675_d).toString(2), "2.68");
    EXPECT_EQ((-0.5_d).rounded(0), -1);
    // A negative that rounds to nothing loses its sign as well, so no "-0.00" is shown.
    EXPECT_EQ((-0.004_d).toString(2), "0.00");
    EXPECT_EQ(Decimal::fromDouble(1234567890.1235), 1234567890.1235_d);
    // The double nearest to 1.005 lies just below it and would round to 1.00, so fromDouble has to
    // recover 1.005 before rounded sees the tie.
    EXPECT_EQ(Decimal::fromDouble(1.005).rounded(2), 1.01_d);
}

TEST(Decimals, RefuseWhatTheyCannotHold)
{
    for (const QString text : {"", "-", "1.2.3", "1e5", "99999999999999999999999999999999"})
        EXPECT_FALSE(Decimal::parse(text)) << text;
    EXPECT_THROW(Decimal(1) / 0, std::domain_error);
    EXPECT_THROW(99999999999999999999_d * 99999999999999999999_d, std::overflow_error);
}

TEST(Masks, ReadWhatPeopleTypeAndShowItTheSpanishWay)
{
    // In shown, "refused" stands for a parse that gives no value. Two-digit years turn between 39
    // and 40: 39 is read as 2039, 40 as 1940. Empty input is a value too: 0 for digits, the empty
    // date for a date.
    const struct {
        Mask mask;
        QString typed;
        QString shown;
    } cases[] = {
        {digits(7, 2), "1234567,5", "1.234.567,50"},
        {digits(7, 2).withSign(), "-123.456,78", "-123.456,78"},
        // A Spanish clerk's points and commas, and the keypad's point, where they make one number.
        {digits(7, 2), "1.000,5", "1.000,50"},
        {digits(7, 2), "1.234.567", "1.234.567,00"},
        {digits(7, 2), "2.5", "2,50"},
        {digits(7, 2), "1,000", "1,00"},
        {digits(5), "1.005", "1005"},
        {digits(7, 2), "1,005", "refused"},
        // One point before three digits is the one reading that the field holds, and refused where it holds
        // both.
        {digits(7, 3), "1.005", "refused"}, // a thousand and five, or one and five thousandths
        {digits(7, 2), "1.005", "1.005,00"},
        {digits(1, 3), "0.750", "0,750"},
        {digits(1, 2), "1.500", "1,50"},
        {digits(1, 2), "12.345", "refused"},
        {digits(7, 2), "1.00,5", "refused"},
        {digits(3), "-5", "refused"},
        {digits(3), "-", "refused"},
        {digits(5), "1e308", "refused"},
        {digits(5), "1 000", "refused"},
        {digits(10), "9000000000", "9000000000"},
        {digits(3), "", "0"},
        {digits(3), "1000", "refused"},
        {date(), "5/3/39", "05/03/2039"},
        {date(), "050340", "05/03/1940"},
        {date(), "29022024", "29/02/2024"},
        {date(), "29/02/2023", "refused"},
        {date(), "01/01/1700", "refused"},
        {date(), "", ""},
        {dateTime(), "5/3/24 7:05", "05/03/2024 07:05"},
        {dateTime(), "050324 2400", "refused"},
        {date().twoDigitYear(), "5/3/1996", "05/03/96"},
        {dateTime().twoDigitYear(), "05/03/39 7:05", "05/03/39 07:05"},
        {chars(4).upperCase(), "viñedo", "VIÑE"},
    };
    for (const auto& [mask, typed, shown] : cases) {
        const auto value = mask.parse(typed);
        EXPECT_EQ(value ? mask.format(*value) : "refused", shown) << typed;
    }
}

TEST(Masks, KeepWhatIsTypedAndSayWhyItIsNoNumber)
{
    // Nothing typed is dropped or turned into another number as it is typed; leaving the field says why.
    for (const QString typed : {"12.5", "1.000,5", "-1", "1a", "1,2,"})
        EXPECT_EQ(digits(4, 2).whileTyping(typed), typed);
    EXPECT_EQ(date().whileTyping("5 de marzo"), "5 de marzo");
    // With digits(1, 2), "12.345" fits neither as thousands nor as decimals, and the reason given
    // is the decimals. An empty refusal means that the field takes the text.
    const struct {
        Mask mask;
        QString typed;
        QString refusal;
    } cases[] = {
        {digits(4, 2), "1,005", "«1,005» tiene más decimales de los 2 que admite el campo."},
        {digits(4), "1,5", "«1,5»: el campo no admite decimales."},
        {digits(4, 2), "12345", "«12345» no cabe en el campo, que admite 4 cifras antes de la coma."},
        {digits(4, 2), "-5", "«-5»: el campo no admite números negativos."},
        {digits(4, 2), "1e3",
         "«1e3» no es un número: se escriben cifras, con una coma antes de los decimales."},
        {digits(4, 3), "1.005",
         "«1.005»: no se sabe si el punto separa los miles o los decimales. Escriba 1005 o 1,005."},
        {digits(1, 2), "12.345", "«12.345» tiene más decimales de los 2 que admite el campo."},
        {digits(7, 2), "10.00,5",
         "«10.00,5»: los puntos que separan los miles no están entre grupos de tres cifras."},
        {date(), "5 de marzo", "Fecha no válida."},
        {digits(4, 2), "1,5", ""},
    };
    for (const auto& [mask, typed, refusal] : cases)
        EXPECT_EQ(mask.refusalFor(typed), refusal) << typed;
}

// A date column holds the empty date and the days from the one that stands for it to the last of 9999.
TEST(Masks, ADateFitsItsColumnFrom1753To9999)
{
    const Mask day = date();
    EXPECT_TRUE(day.fits(QDate()));
    EXPECT_TRUE(day.fits(QDate(1753, 1, 1)));
    EXPECT_TRUE(day.fits(QDate(9999, 12, 31)));
    EXPECT_FALSE(day.fits(QDate(1752, 12, 31)));
    // QDate itself can hold this day, so the upper limit has to come from the mask.
    EXPECT_FALSE(day.fits(QDate(10000, 1, 1)));
}

TEST(Typing, AFullTextKeepsItsLastBlankAndTakesNoControlCharacter)
{
    const QString name = "Bodegas del Valle Alto Sociedad Anonima ";
    ASSERT_EQ(name.size(), 40);
    // The X would be the 41st character: it is cut off, and the blank in 40th place is not
    // trimmed.
    EXPECT_EQ(chars(40).whileTyping(name + "X"), name);
    // Here nullopt refuses the whole text, rather than cutting it. The null character is joined as
    // a QChar because a literal would end at it.
    EXPECT_EQ(chars(40).whileTyping("Valle" + QString(QChar(0)) + "Alto"), std::nullopt);
    EXPECT_EQ(digits(4).whileTyping("12\x07"), std::nullopt);
    // The second argument admits line feeds, but still no tab.
    EXPECT_TRUE(isKeepable(u"una línea\notra", true));
    EXPECT_FALSE(isKeepable(u"una línea\notra"));
    EXPECT_FALSE(isKeepable(u"una\tcolumna", true));
}

TEST(Texts, AreMeasuredInCharacters)
{
    EXPECT_EQ(fitted("a🍇b c", 4), "a🍇b");
    // The emoji is two UTF-16 units but one character, so two blanks are added, not one.
    EXPECT_EQ(padded("🍇", 3), "🍇  ");
    EXPECT_TRUE(matchesLike(u"a🍇b", u"a_b"));
    EXPECT_FALSE(matchesLike(u"abcabd", u"%ab_c"));
    // The match must be tried again further on: "ab" at the start is followed by "c", and only the
    // second "ab" by "d".
    EXPECT_TRUE(matchesLike(u"abcabd", u"%abd%"));
    // A word longer than the width is split: "cuatro" gives "cuatr" and "o", and seven grapes give
    // five and two, after which " x" still fits.
    EXPECT_EQ(wrapped("uno dos tres\ncuatro 🍇🍇🍇🍇🍇🍇🍇 x", 5),
              QStringList({"uno", "dos", "tres", "cuatr", "o", "🍇🍇🍇🍇🍇", "🍇🍇 x"}));
}

TEST(Moments, CountAcrossMidnight)
{
    const DateTime moment(QDate(2024, 3, 1), QTime(0, 0, 30));
    EXPECT_EQ(moment.addSeconds(-31), DateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    EXPECT_LT(DateTime(), moment);
}

TEST(Typing, HalfAnEmojiIsNotTaken)
{
    const QString grapes = QString::fromUtf8("🍇");
    EXPECT_TRUE(chars(10).whileTyping(grapes));
    // The last unit alone is a low surrogate, which is no character by itself.
    EXPECT_FALSE(chars(10).whileTyping(grapes.last(1)));
}

} // namespace talmira
