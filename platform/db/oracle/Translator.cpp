#include "db/oracle/Translator.h"

#include "db/oracle/OracleParser.h"
#include "db/oracle/OracleRewriter.h"
#include "db/oracle/RowOrder.h"

namespace db::oracle {

Translator::Translator(const Catalog& catalog, Emitter emitter) : catalog_(catalog), emit_(emitter) {}

Translator::~Translator() = default;

const Translation& Translator::translate(const QString& oracleText)
{
    if (last_ && oracleText.constData() == lastText_.constData() && oracleText.size() == lastText_.size())
        return *last_;
    const auto it = cache_.find(oracleText);
    if (it != cache_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second);
    } else {
        recent_.emplace_front(oracleText, translateUncached(oracleText));
        cache_.emplace(oracleText, recent_.begin());
        if (recent_.size() > kCacheLimit) {
            cache_.erase(recent_.back().first);
            recent_.pop_back();
        }
    }
    lastText_ = oracleText;
    last_ = &recent_.front().second;
    return *last_;
}

void Translator::clearCache()
{
    last_ = nullptr;
    lastText_.clear();
    cache_.clear();
    recent_.clear();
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
        settleRowOrder(*statement->query);
        if (!statement->query->selects.empty())
            for (const ast::SelectItem& it : statement->query->selects.front().items)
                if (it.expr->kind != ast::ExprKind::Star)
                    t.namedColumns << it.resultName;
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
    emit_(*statement, t);
    t.parameters = parser.parameters();
    return t;
}

}  // namespace db::oracle
