/*
 * Checks two text helpers that need no database: one replaces text, the other joins lines.
 */
#include "data/U_Funcoes_Banco.h"

#include <gtest/gtest.h>

TEST(FuncoesBanco, substituiTextoScansLeftToRightWithoutRescanning)
{
    // In "aaa" the search for "aa" takes the first two letters and goes on at the third, which
    // gives "ba". Inserted text is not searched again, or "a" to "aa" would never end.
    struct Case {
        const char* name;
        QString text, from, to, expected;
    } cases[] = {
        {"every occurrence", "ABAB", "AB", "x", "xx"},
        {"overlap taken from the left", "aaa", "aa", "b", "ba"},
        {"replacement that holds the searched text ends", "a-a", "a", "aa", "aa-aa"},
        {"case-sensitive", "Filtro /*FILTRO*/", "/*filtro*/", "x", "Filtro /*FILTRO*/"},
        {"marker replaced", "where 1=1 /*FILTRO*/", "/*FILTRO*/", "and a = 1", "where 1=1 and a = 1"},
        {"empty search text is never found", "abc", "", "x", "abc"},
        {"removal", "a, b, c", ", ", "", "abc"},
        {"empty text", "", "a", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubstituiTexto(c.text, c.from, c.to), c.expected);
    }
}

TEST(FuncoesBanco, juntaLinhasTrimsEachLineAndKeepsOneBlankPerLine)
{
    // Each break between lines becomes one blank, so "a", an empty line and "b" give two. Breaks
    // at the end leave nothing.
    struct Case {
        const char* name;
        QString text, expected;
    } cases[] = {
        {"two lines", "a\r\nb", "a b"},
        {"empty line leaves two blanks", "a\r\n\r\nb", "a  b"},
        {"lines trimmed of blanks and tabs", "  a \t\r\n\tb  \r\n", "a b"},
        {"inner blanks kept", "a  b\nc", "a  b c"},
        {"empty text", "", ""},
        {"only breaks", "\r\n\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JuntaLinhas(c.text), c.expected);
    }
}
