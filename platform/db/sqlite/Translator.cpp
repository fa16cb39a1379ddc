#include "db/sqlite/Translator.h"

#include "db/sqlite/OracleParser.h"
#include "db/sqlite/OracleRewriter.h"
#include "db/sqlite/SqliteEmitter.h"

namespace db::sqlite {

Translator::Translator(const Catalog& catalog) : catalog_(catalog) {}

Translator::~Translator() = default;

const Translation& Translator::translate(const QString& oracleText)
{
    if (last_ && oracleText.constData() == lastText_.constData() && oracleText.size() == lastText_.size())
        return *last_;
    auto it = cache_.find(oracleText);
    if (it == cache_.end())
        it = cache_.emplace(oracleText, translateUncached(oracleText)).first;
    lastText_ = oracleText;
    last_ = &it->second;
    return it->second;
}

void Translator::clearCache()
{
    last_ = nullptr;
    lastText_.clear();
    cache_.clear();
}

Translation Translator::translateUncached(const QString& oracleText) const
{
    OracleParser parser(oracleText);
    ast::StatementPtr statement = parser.parse();
    OracleRewriter rewriter(catalog_);
    rewriter.rewrite(*statement);

    Translation t;
    switch (statement->kind) {
    case ast::Statement::Kind::Select:
        t.kind = Translation::Kind::Select;
        t.dateColumns = rewriter.dateColumns();
        break;
    case ast::Statement::Kind::SetRole:
        t.kind = Translation::Kind::SetRole;
        t.role = statement->role;
        t.rolePassword = statement->password;
        return t;
    default:
        t.kind = Translation::Kind::Execute;
        break;
    }
    t.statements = SqliteEmitter::print(*statement);
    t.parameters = parser.parameters();
    return t;
}

}  // namespace db::sqlite
