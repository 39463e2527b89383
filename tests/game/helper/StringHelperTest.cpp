/*
 * Checks two string splitters that append their pieces to a vector supplied by the caller. The
 * first two tests are tables whose cases start from a vector already holding "old", so one
 * comparison covers both the pieces and the appending. The last test passes its own delimiters to
 * the braced form.
 */
#include <gtest/gtest.h>

#include "StringHelper.h"

using Pieces = std::vector<std::string>;

TEST(StringHelper, SplitKeepsEveryPiece) {
    struct Case {
        const char* text;
        const char* sep;
        Pieces pieces;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}}, {"a,,b", ",", {"a", "", "b"}}, {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},          {"abc", ",", {"abc"}},         {"", ",", {""}},
        {"a::b", "::", {"a", "b"}},      {"a:b::c:", "::", {"a:b", "c:"}}, {" a , b ", ",", {" a ", " b "}},
        {"ab", "", {"ab"}},
    };
    // Empty pieces count: "a,,b" gives three and an empty text gives one. Separators match as a
    // whole, so "a:b::c:" splits only at "::". An empty separator leaves the text in one piece.
    for (const auto& c : cases) {
        Pieces out{"old"};
        StringHelper::split(c.text, c.sep, out);
        Pieces expected{"old"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << '"' << c.text << "\" on \"" << c.sep << '"';
    }
}

TEST(StringHelper, SplitWithFormReadsTheFirstBracedList) {
    struct Case {
        const char* text;
        bool ok;
        Pieces pieces;
    } cases[] = {
        {"{a,b}", true, {"a", "b"}},
        {"x{a}y{b}", true, {"a"}},
        {"{ a , b }", true, {" a ", " b "}},
        {"{a,}", true, {"a", ""}},
        {"{,}", true, {"", ""}},
        {"{}", false, {}},
        {"{a{b}", false, {}},
        {"}{a}", false, {}},
        {"a,b", false, {}},
        {"", false, {}},
        {"{a", false, {}},
    };
    // Failing cases list no pieces, so expected stays {"old"}: a false result must leave the
    // vector untouched.
    for (const auto& c : cases) {
        Pieces out{"old"};
        EXPECT_EQ(StringHelper::splitWithForm(c.text, out), c.ok) << c.text;
        Pieces expected{"old"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }
}

TEST(StringHelper, SplitWithFormOtherDelimiters) {
    Pieces out;
    // Text before the left delimiter, here "bones", is dropped.
    EXPECT_TRUE(StringHelper::splitWithForm("bones[a,b]", "[", "]", out));
    EXPECT_EQ(out, (Pieces{"a", "b"}));
    // A longer left delimiter still counts as one character: its tail lands in the first piece.
    out.clear();
    EXPECT_TRUE(StringHelper::splitWithForm("<<a,b>", "<<", ">", out));
    EXPECT_EQ(out, (Pieces{"<a", "b"}));
    out.clear();
    EXPECT_FALSE(StringHelper::splitWithForm("|a|", "|", "|", out));  // same delimiter: empty inside
    EXPECT_TRUE(out.empty());
}
