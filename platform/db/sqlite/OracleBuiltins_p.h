#pragma once

#include <QHash>
#include <QString>

namespace db::sqlite {

/// What the translator knows of an Oracle built-in function: its arity, whether it may take
/// OVER (...), and how its result type follows from its arguments (for date inference).
struct BuiltinInfo {
    enum class Result { Number, Text, Date, FirstArg, FirstKnownArg, Nvl2, Decode };
    int minArgs;
    int maxArgs;  ///< -1: any number
    bool analytic;
    bool windowOnly;
    Result result;
};

/// The built-in named name (upper case), or nullptr.
inline const BuiltinInfo* findBuiltin(const QString& name)
{
    using R = BuiltinInfo::Result;
    static const QHash<QString, BuiltinInfo> table = {
        {QStringLiteral("DECODE"), {3, -1, false, false, R::Decode}},
        {QStringLiteral("NVL"), {2, 2, false, false, R::FirstKnownArg}},
        {QStringLiteral("NVL2"), {3, 3, false, false, R::Nvl2}},
        {QStringLiteral("COALESCE"), {1, -1, false, false, R::FirstKnownArg}},
        {QStringLiteral("NULLIF"), {2, 2, false, false, R::FirstArg}},
        {QStringLiteral("GREATEST"), {1, -1, false, false, R::FirstKnownArg}},
        {QStringLiteral("LEAST"), {1, -1, false, false, R::FirstKnownArg}},
        {QStringLiteral("TRUNC"), {1, 2, false, false, R::FirstArg}},
        {QStringLiteral("ROUND"), {1, 2, false, false, R::FirstArg}},
        {QStringLiteral("SUBSTR"), {2, 3, false, false, R::Text}},
        {QStringLiteral("REPLACE"), {2, 3, false, false, R::Text}},
        {QStringLiteral("CHR"), {1, 1, false, false, R::Text}},
        {QStringLiteral("TRIM"), {1, 1, false, false, R::Text}},
        {QStringLiteral("LTRIM"), {1, 2, false, false, R::Text}},
        {QStringLiteral("RTRIM"), {1, 2, false, false, R::Text}},
        {QStringLiteral("UPPER"), {1, 1, false, false, R::Text}},
        {QStringLiteral("LOWER"), {1, 1, false, false, R::Text}},
        {QStringLiteral("INITCAP"), {1, 1, false, false, R::Text}},
        {QStringLiteral("LPAD"), {2, 3, false, false, R::Text}},
        {QStringLiteral("RPAD"), {2, 3, false, false, R::Text}},
        {QStringLiteral("LENGTH"), {1, 1, false, false, R::Number}},
        {QStringLiteral("INSTR"), {2, 4, false, false, R::Number}},
        {QStringLiteral("TO_CHAR"), {1, 2, false, false, R::Text}},
        {QStringLiteral("TO_DATE"), {1, 2, false, false, R::Date}},
        {QStringLiteral("TO_NUMBER"), {1, 2, false, false, R::Number}},
        {QStringLiteral("ADD_MONTHS"), {2, 2, false, false, R::Date}},
        {QStringLiteral("LAST_DAY"), {1, 1, false, false, R::Date}},
        {QStringLiteral("MONTHS_BETWEEN"), {2, 2, false, false, R::Number}},
        {QStringLiteral("ABS"), {1, 1, false, false, R::Number}},
        {QStringLiteral("SIGN"), {1, 1, false, false, R::Number}},
        {QStringLiteral("MOD"), {2, 2, false, false, R::Number}},
        {QStringLiteral("FLOOR"), {1, 1, false, false, R::Number}},
        {QStringLiteral("CEIL"), {1, 1, false, false, R::Number}},
        {QStringLiteral("COUNT"), {1, 1, true, false, R::Number}},
        {QStringLiteral("SUM"), {1, 1, true, false, R::Number}},
        {QStringLiteral("AVG"), {1, 1, true, false, R::Number}},
        {QStringLiteral("MIN"), {1, 1, true, false, R::FirstArg}},
        {QStringLiteral("MAX"), {1, 1, true, false, R::FirstArg}},
        {QStringLiteral("ROW_NUMBER"), {0, 0, true, true, R::Number}},
        {QStringLiteral("RANK"), {0, 0, true, true, R::Number}},
        {QStringLiteral("DENSE_RANK"), {0, 0, true, true, R::Number}},
        {QStringLiteral("LAG"), {1, 3, true, true, R::FirstArg}},
        {QStringLiteral("LEAD"), {1, 3, true, true, R::FirstArg}},
        {QStringLiteral("FIRST_VALUE"), {1, 1, true, true, R::FirstArg}},
        {QStringLiteral("LAST_VALUE"), {1, 1, true, true, R::FirstArg}},
    };
    const auto it = table.constFind(name);
    return it == table.constEnd() ? nullptr : &it.value();
}

}  // namespace db::sqlite
