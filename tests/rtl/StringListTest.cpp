/*
 * Checks that a string list joins its lines into one text, splits a text back into lines and
 * refuses indexes outside its range. Each test builds its own list, so their order does not
 * matter.
 */
#include "rtl/Exception.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(StringList, textEndsEveryLineWithCarriageReturnAndLineFeed)
{
    StringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("select *");
    list.Add("");
    list.Add("from dual");
    EXPECT_EQ(list.Text(), "select *\r\n\r\nfrom dual\r\n");
    // 23 characters: the empty line adds just its own two-character break, and the last line is
    // ended too.
    EXPECT_EQ(list.Text().size(), 8 + 2 + 2 + 9 + 2);
}

TEST(StringList, editingOperationsKeepOrder)
{
    StringList list{"a", "c"};
    list.Insert(1, "b");
    // An index equal to the count, here 3, appends; one past the count raises.
    list.Insert(3, "d");
    EXPECT_EQ(list.lines(), QStringList({"a", "b", "c", "d"}));
    list.Delete(0);
    list.SetStrings(2, "D");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(2), "D");
    EXPECT_EQ(list[0], "b");
}

TEST(StringList, outOfRangeIndexRaises)
{
    StringList list{"a"};
    EXPECT_THROW(list.Strings(1), EConvertError);
    EXPECT_THROW(list.Delete(-1), EConvertError);
    EXPECT_THROW(list.Insert(2, "x"), EConvertError);
}

TEST(StringList, setTextSplitsAtEveryKindOfLineBreak)
{
    // A break ends a line instead of separating two, so a final one adds no empty line.
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf without final break", "a\nb", {"a", "b"}},
        {"lone cr", "a\rb", {"a", "b"}},
        {"empty lines kept", "a\n\nb", {"a", "", "b"}},
        {"empty text", "", {}},
        {"only a break", "\r\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringList list;
        list.SetText(c.text);
        EXPECT_EQ(list.lines(), c.lines);
    }
}
