#include "db/oracle/OracleBuiltins_p.h"

#include <QHash>

namespace db::oracle {

namespace {

using U = Builtin::Use;
using R = Builtin::Result;
using P = Builtin::Print;

const Builtin table[] = {
    {"DECODE", 3, -1, U::Scalar, R::Decode, P::Decode, nullptr, nullptr},
    {"NVL", 2, 2, U::Scalar, R::FirstKnownArg, P::Call, "COALESCE", nullptr},
    {"NVL2", 3, 3, U::Scalar, R::Nvl2, P::Nvl2, nullptr, nullptr},
    {"COALESCE", 1, -1, U::Scalar, R::FirstKnownArg, P::Call, "COALESCE", nullptr},
    {"NULLIF", 2, 2, U::Scalar, R::FirstArg, P::Call, "NULLIF", nullptr},
    {"GREATEST", 1, -1, U::Scalar, R::FirstKnownArg, P::ValueWhenSingle, "MAX", nullptr},
    {"LEAST", 1, -1, U::Scalar, R::FirstKnownArg, P::ValueWhenSingle, "MIN", nullptr},
    {"TRUNC", 1, 2, U::Scalar, R::NumberOrDate, P::Call, "ORA_TRUNC", "ORA_TRUNC_DATE"},
    {"ROUND", 1, 2, U::Scalar, R::NumberOrDate, P::Call, "ORA_ROUND", "ORA_ROUND_DATE"},
    {"SUBSTR", 2, 3, U::Scalar, R::Text, P::Call, "ORA_SUBSTR", nullptr},
    {"REPLACE", 2, 3, U::Scalar, R::Text, P::Call, "ORA_REPLACE", nullptr},
    {"CHR", 1, 1, U::Scalar, R::Text, P::Call, "CHAR", nullptr},
    {"TRIM", 1, 1, U::Scalar, R::Text, P::Call, "ORA_TRIM", nullptr},
    {"LTRIM", 1, 2, U::Scalar, R::Text, P::Call, "ORA_LTRIM", nullptr},
    {"RTRIM", 1, 2, U::Scalar, R::Text, P::Call, "ORA_RTRIM", nullptr},
    {"UPPER", 1, 1, U::Scalar, R::Text, P::Call, "ORA_UPPER", nullptr},
    {"LOWER", 1, 1, U::Scalar, R::Text, P::Call, "ORA_LOWER", nullptr},
    {"INITCAP", 1, 1, U::Scalar, R::Text, P::Call, "ORA_INITCAP", nullptr},
    {"LPAD", 2, 3, U::Scalar, R::Text, P::Call, "ORA_LPAD", nullptr},
    {"RPAD", 2, 3, U::Scalar, R::Text, P::Call, "ORA_RPAD", nullptr},
    {"LENGTH", 1, 1, U::Scalar, R::Number, P::Call, "ORA_LENGTH", nullptr},
    {"INSTR", 2, 4, U::Scalar, R::Number, P::Call, "ORA_INSTR", nullptr},
    {"TO_CHAR", 1, 2, U::Scalar, R::Text, P::Call, "ORA_TO_CHAR", "ORA_TO_CHAR_DATE"},
    {"TO_DATE", 1, 2, U::Scalar, R::Date, P::Call, "ORA_TO_DATE", nullptr},
    {"TO_NUMBER", 1, 2, U::Scalar, R::Number, P::Call, "ORA_TO_NUMBER", nullptr},
    {"ADD_MONTHS", 2, 2, U::Scalar, R::Date, P::Call, "ORA_ADD_MONTHS", nullptr},
    {"LAST_DAY", 1, 1, U::Scalar, R::Date, P::Call, "ORA_LAST_DAY", nullptr},
    {"MONTHS_BETWEEN", 2, 2, U::Scalar, R::Number, P::Call, "ORA_MONTHS_BETWEEN", nullptr},
    {"ABS", 1, 1, U::Scalar, R::Number, P::Call, "ABS", nullptr},
    {"SIGN", 1, 1, U::Scalar, R::Number, P::Call, "SIGN", nullptr},
    {"MOD", 2, 2, U::Scalar, R::Number, P::Call, "ORA_MOD", nullptr},
    {"FLOOR", 1, 1, U::Scalar, R::Number, P::Call, "ORA_FLOOR", nullptr},
    {"CEIL", 1, 1, U::Scalar, R::Number, P::Call, "ORA_CEIL", nullptr},
    {"COUNT", 1, 1, U::Aggregate, R::Number, P::Call, "COUNT", nullptr},
    {"SUM", 1, 1, U::Aggregate, R::Number, P::Call, "ORA_SUM", nullptr},
    {"AVG", 1, 1, U::Aggregate, R::Number, P::Call, "AVG", nullptr},
    {"MIN", 1, 1, U::Aggregate, R::FirstArg, P::Call, "MIN", nullptr},
    {"MAX", 1, 1, U::Aggregate, R::FirstArg, P::Call, "MAX", nullptr},
    {"ROW_NUMBER", 0, 0, U::WindowOnly, R::Number, P::Call, "ROW_NUMBER", nullptr},
    {"RANK", 0, 0, U::WindowOnly, R::Number, P::Call, "RANK", nullptr},
    {"DENSE_RANK", 0, 0, U::WindowOnly, R::Number, P::Call, "DENSE_RANK", nullptr},
    {"LAG", 1, 3, U::WindowOnly, R::FirstArg, P::Call, "LAG", nullptr},
    {"LEAD", 1, 3, U::WindowOnly, R::FirstArg, P::Call, "LEAD", nullptr},
    {"FIRST_VALUE", 1, 1, U::WindowOnly, R::FirstArg, P::Call, "FIRST_VALUE", nullptr},
    {"LAST_VALUE", 1, 1, U::WindowOnly, R::FirstArg, P::Call, "LAST_VALUE", nullptr},
};

}  // namespace

const Builtin* findBuiltin(const QString& name)
{
    static const QHash<QString, const Builtin*> byName = [] {
        QHash<QString, const Builtin*> h;
        for (const Builtin& b : table)
            h.insert(QString::fromLatin1(b.oracleName), &b);
        return h;
    }();
    return byName.value(name, nullptr);
}

}  // namespace db::oracle
