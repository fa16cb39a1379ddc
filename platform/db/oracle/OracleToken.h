#pragma once

#include <QString>

namespace db::oracle {

/// One token of an Oracle statement. Comments and optimiser hints never become tokens.
struct OracleToken {
    enum class Kind {
        End,         ///< past the last token
        Identifier,  ///< unquoted name or keyword; text is upper case
        Quoted,      ///< "name": text without the quotes, case kept, "" undoubled
        String,      ///< 'text': text without the quotes, '' undoubled
        Number,      ///< 12, 1.5, .5, 1e3
        Bind,        ///< :name or :1; text is the name, upper case
        OuterJoin,   ///< (+), blanks allowed inside
        Symbol,      ///< ( ) , . ; + - * / || = <> != ^= < <= > >=
    };
    Kind kind = Kind::End;
    QString text;
    int line = 1;    ///< 1-based
    int column = 1;  ///< 1-based, in UTF-16 code units
    int offset = 0;  ///< start in the statement text
    int length = 0;  ///< length in the statement text

    bool is(Kind k, const char* t) const { return kind == k && text == QLatin1String(t); }
    bool isSymbol(const char* t) const { return is(Kind::Symbol, t); }
    bool isWord(const char* t) const { return is(Kind::Identifier, t); }
};

}  // namespace db::oracle
