#pragma once

// The runs of this folder look for faults at random, and are left out unless they are given a seed:
// scripts/stress does that. A fault that they find gets an ordinary test.

#include "support/dice.h"
#include "support/options.h"

#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

namespace talmira {

/// Dice that depend on nothing but the seed and the name of the test in progress.
inline Dice diceOfThisTest()
{
    const char* name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return Dice(testOption("seed").toUInt() + qChecksum(name));
}

/// How many inputs each screen and each reader gets.
inline int strayInputs()
{
    return testOption("inputs").toInt() ?: 2000;
}

/// Aborts the process, where it stands, unless it goes out of scope in time.
class HangAlarm {
public:
    explicit HangAlarm(unsigned seconds = 60)
    {
        std::signal(SIGALRM, [](int) {
            std::fputs("It hangs.\n", stderr);
            std::abort();
        });
        alarm(seconds);
    }
    ~HangAlarm() { alarm(0); }
    Q_DISABLE_COPY_MOVE(HangAlarm)
};

/// What nobody means to paste.
inline const QStringList& awkwardTexts()
{
    static const QStringList texts = {"'",
                                      "\"",
                                      "'; DROP TABLE EMPRESA; --",
                                      "%",
                                      "%_%_%_%_%_%_%_%_%_%_%_%_x",
                                      "\\",
                                      "[a-",
                                      "%1 %2 %s %n",
                                      "<b>&amp;",
                                      " ",
                                      "ñandú ß İ ŉ",
                                      "🍇🍷",
                                      QString("a🍇").repeated(200),
                                      QString(20'000, u'W'),
                                      "uno\ndos\r\n\ttres",
                                      QString::fromUtf8("a\0b", 3),
                                      QString(QChar(0xD83C)),
                                      "\u202Eabc",
                                      "٣٤",
                                      "²",
                                      "0",
                                      "1",
                                      "2",
                                      "-1",
                                      "-0,0",
                                      ",",
                                      "99",
                                      "999",
                                      "9999",
                                      "99999999",
                                      "2147483648",
                                      "9999999999",
                                      "9223372036854775808",
                                      QString(60, u'9'),
                                      "-99999999,9999",
                                      "0,00000000001",
                                      "1e308",
                                      "NaN",
                                      "1.2.3,4,5",
                                      "31/02/2024",
                                      "00/00/0000",
                                      "01/01/0001",
                                      "01/01/1753",
                                      "31/12/9999",
                                      "31/12/9999 23:59:59",
                                      "29/02/2023 25:61",
                                      "15/03/2024",
                                      "MALBEC",
                                      "S"};
    return texts;
}

} // namespace talmira
