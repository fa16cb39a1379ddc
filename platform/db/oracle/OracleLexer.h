#pragma once

#include "db/oracle/OracleToken.h"

#include <QStringList>
#include <vector>

namespace db::oracle {

/// Splits an Oracle statement into tokens, dropping comments and optimiser hints. A colon
/// starts a bind parameter (":name", ":1") unless it follows another colon: "::" is the
/// database components' escape for a colon and never a parameter.
class OracleLexer {
public:
    /// The tokens of text, ending with one token of kind End. Throws db::EDatabaseError for an
    /// unterminated string, quoted name or comment, or a character that SQL does not use
    /// (ORA-00911), with the place appended.
    static std::vector<OracleToken> tokenize(const QString& text);

    /// The same tokens for a text that may be unfinished or wrong (a statement being built line
    /// by line, one that failed): never throws. An unterminated string, quoted name or comment
    /// runs to the end of the text; a character SQL does not use is a Symbol of its own.
    static std::vector<OracleToken> tokenizeLenient(const QString& text);

    /// The bind parameters of text, as written (case kept, without the colon), distinct
    /// without regard to case, in order of first appearance; read leniently.
    static QStringList bindNames(const QString& text);
};

}  // namespace db::oracle
