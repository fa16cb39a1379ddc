#pragma once

#include "db/sqlite/OracleToken.h"

#include <vector>

namespace db::sqlite {

/// Splits an Oracle statement into tokens, dropping comments and optimiser hints.
class OracleLexer {
public:
    /// The tokens of text, ending with one token of kind End. Throws db::EDatabaseError for an
    /// unterminated string, quoted name or comment, or a character that SQL does not use
    /// (ORA-00911), with the place appended.
    static std::vector<OracleToken> tokenize(const QString& text);
};

}  // namespace db::sqlite
