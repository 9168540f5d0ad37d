/*
 * Spells an amount in Spanish words, with the cents as a fraction of 100. xLetra cuts the whole
 * part into billones (millions of millions), millones and the rest, and each group is spelled by
 * belowMillion, which calls belowThousand for its thousands and its last three digits. Every word
 * carries its own closing blank, so the pieces are simply joined.
 */
#include "runtime/text/amount_in_words.h"

#include "values/text.h"

#include <stdexcept>

namespace talmira {

namespace {

constexpr qint64 million = 1'000'000;

constexpr const char* belowTwenty[] = {"",        "uno ",       "dos ",        "tres ",      "cuatro ",
                                       "cinco ",  "seis ",      "siete ",      "ocho ",      "nueve ",
                                       "diez ",   "once ",      "doce ",       "trece ",     "catorce ",
                                       "quince ", "dieciseis ", "diecisiete ", "dieciocho ", "diecinueve "};
constexpr const char* tens[] = {"",           "",         "veinte ",  "treinta ", "cuarenta ",
                                "cincuenta ", "sesenta ", "setenta ", "ochenta ", "noventa "};
constexpr const char* hundreds[] = {"",
                                    "ciento ",
                                    "doscientos ",
                                    "trescientos ",
                                    "cuatrocientos ",
                                    "quinientos ",
                                    "seiscientos ",
                                    "setecientos ",
                                    "ochocientos ",
                                    "novecientos "};

/// `one` is "un " before a noun and "uno " at the end.
QString belowThousand(qint64 number, const char* one)
{
    // Only the exact hundred is "cien"; 101 is "ciento uno".
    if (number == 100)
        return "cien ";
    QString words = hundreds[number / 100];
    qint64 rest = number % 100;
    // 21 to 29 are written as one word, 20 comes from the tens, and from 31 on a "y" joins the
    // unit: "veintidos", "veinte", "treinta y dos".
    if (rest > 20 && rest < 30)
        words += "veinti";
    else if (rest >= 20)
        words += tens[rest / 10] + QString(rest % 10 == 0 ? "" : "y ");
    if (rest >= 20)
        rest %= 10;
    return words + (rest == 1 ? one : belowTwenty[rest]);
}

QString belowMillion(qint64 number, const char* one)
{
    const QString thousands = number >= 1000 ? belowThousand(number / 1000, "un ") + "mil " : QString();
    return thousands + belowThousand(number % 1000, one);
}

QString counted(qint64 number, const char* singular, const char* plural)
{
    // An empty group adds neither number nor noun.
    return number == 0 ? QString() : belowMillion(number, "un ") + (number % 1000 == 1 ? singular : plural);
}

} // namespace

QString xLetra(Decimal amount)
{
    const Decimal rounded = amount.rounded(2);
    // Checked after rounding, which can add a digit. Fifteen whole digits and two of cents fit in
    // a qint64.
    if (rounded.wholeDigits() > 15)
        throw std::overflow_error("El importe es demasiado grande para escribirlo en letras.");
    const qint64 cents = (rounded.abs() * 100).toInteger();
    const qint64 whole = cents / 100;

    // The sign is that of the rounded amount, so -0.001 is not "menos".
    QString words = rounded < 0 ? "menos " : "";
    words += counted(whole / million / million, "billon, ", "billones, ");
    words += counted(whole / million % million, "millon, ", "millones, ");
    // 2001031.50 has 2 millions and a rest of 1031: "dos millones, un mil treinta y uno con
    // 50/100."
    words += whole == 0 ? "cero " : belowMillion(whole % million, "uno ");
    return words + "con " + rightAligned(cents % 100, 2) + "/100.";
}

} // namespace talmira
