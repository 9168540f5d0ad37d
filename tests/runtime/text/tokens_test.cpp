/*
 * Runs the text helpers on short literals: splitting by separators, ranges of numbers or texts,
 * and elements cut out of tagged text. The expectations pin down the edges, such as how items are
 * counted and what comes back when nothing matches.
 */
#include "runtime/text/tags.h"
#include "runtime/text/tokenizer.h"
#include "runtime/text/value_range.h"
#include "support/printers.h"

namespace talmira {
namespace {

TEST(Tokens, EmptyFieldsAndQuotesAreDropped)
{
    // The empty field between the two tabs takes no number, so b is field 2 and not 3.
    EXPECT_EQ(xtoken("a\t\tb", "\t", 2), "b");
    EXPECT_EQ(xtoken("  A B,C", ",", 1), "A B");
    EXPECT_EQ(xtoken("a\n'b c',d", ",", 2), "b c");
    EXPECT_EQ(xtoken("a,b,", ",", 3), "");
    EXPECT_EQ(xtoken("a,b", ",", 0), "");
}

TEST(Tokens, NumbersAndSeparatorsOnRequest)
{
    // Both switches are set before the first token is read. 3a stays a text, yet its leading
    // digits still give the number 3.
    auto tokens = tokenizer("12,3a", ",");
    tokens.parseNumbers();
    tokens.returnSeparators();
    const std::tuple<Token, const char*, int> expected[] = {
        {Token::Number, "12", 12}, {Token::Text, ",", 0}, {Token::Text, "3a", 3}, {Token::None, "", 0}};
    for (const auto& [kind, text, number] : expected) {
        EXPECT_EQ(tokens.nextToken(), kind);
        EXPECT_EQ(tokens.sToken(), text);
        EXPECT_EQ(tokens.nToken(), Decimal(number));
    }
}

TEST(ValueRanges, HoldWhatTheyList)
{
    using enum DaxRange::Kind;
    // The reversed 12-10 holds nothing, so 10 to 12 are expected outside, and the trailing comma
    // does no harm.
    const auto range = parseRange("R", Numbers, "1 - 5,7,12-10,");
    for (int number = 0; number < 13; ++number)
        EXPECT_EQ(rangeElement(range, number), (number >= 1 && number <= 5) || number == 7) << number;
    for (const char* text : {"1-", ",1", "1--3", "1-2-3", "1,,2"})
        EXPECT_FALSE(rangeValid(parseRange("R", Numbers, text))) << text;
    EXPECT_FALSE(rangeElement(parseRange("R", Numbers, ""), 0));
    EXPECT_TRUE(rangeElement(parseRange("", Numbers, "1--3"), 99));
    EXPECT_FALSE(rangeElement(parseRange("", Numbers, ""), "A"));
    EXPECT_TRUE(rangeElement(parseRange("R", Texts, "A-C"), "B7"));
}

TEST(Tags, ElementsComeWithTheirNestedOnes)
{
    const QString inner = R"(<a n="2"><b>KEY</b></a>)";
    const QString outer = R"(<a n="1"><a n="0">x</a>)" + inner + R"(<a n="3">y</a></a>)";
    const QString text = outer + R"(<a n="4"><b>KEY!</b></a>)";

    EXPECT_EQ(gettoken(text, "a", 1), outer);
    EXPECT_EQ(gettoken(text, "b", 2), "<b>KEY!</b>");
    EXPECT_EQ(getDepth(text, "b"), 3);
    // Counting outwards from KEY, the b element is 1 and the a element around it is 2.
    EXPECT_EQ(getOutToken(text, "KEY", 2), inner);
    EXPECT_EQ(getNextToken(text, "KEY", 2, "b"), "<b>KEY!</b>");
    // The a elements around KEY are counted from the inside; the siblings numbered 0 and 3 do not
    // enclose it and are passed over.
    EXPECT_EQ(getEnvToken(text, "KEY", "a", 1), inner);
    EXPECT_EQ(getEnvToken(text, "KEY", "a", 2), outer);
    EXPECT_EQ(getEnvToken(text, "KEY", "a", 3), "");
    EXPECT_EQ(getInToken(inner, "n="), "2");
    EXPECT_EQ(getValue("<a><b>1</b></a>"), "<b>1</b>");
}

TEST(Tags, WhatIsMissingGivesAnEmptyText)
{
    for (const QString text : {"", "plain", "<a>KEY", "KEY</a>", "n=\"open"}) {
        // The results are joined, so one comparison shows that they are all empty.
        EXPECT_EQ(gettoken(text, "a") + getOutToken(text, "KEY", 1) + getNextToken(text, "KEY", 1, "a")
                      + getEnvToken(text, "KEY", "a", 1) + getInToken(text, "n=") + getValue(text)
                      + xCleanTags(text),
                  "")
            << text;
    }
}

TEST(Tags, Cleaning)
{
    EXPECT_EQ(xCleanNS("<s:a><s:b>1</s:b></s:a>", "a"), "<a><s:b>1</s:b></a>");
    // Inside a tag the declarations lose their names too; the xmlns: after the last tag stays.
    EXPECT_EQ(xCleanPrefixes(R"(<s:a xmlns:s="u" xmlns:t="v"><t:b/></s:a> xmlns:)"),
              R"(<a ="u" ="v"><b/></a> xmlns:)");
    EXPECT_EQ(xCleanTags("<a>uno</a><b>dos</b>tres"), "uno dos ");
}

} // namespace
} // namespace talmira
