/*
 * Keeps the session's company and settings, answers whether the current user may use a company,
 * and defines the role ZEMAR_USER. The company lives in the routine context under one key:
 * setEmpresa writes it after checking it, and currentCompany reads it both for GET_EMPRESA and for
 * other packages. The role is different, as it is set up once during registration from a row in
 * the database.
 */
#include "erp/ErpRoutines_p.h"
#include "erp/ErpSql_p.h"

#include "db/DatabaseError.h"
#include "db/sqlite/SqliteConnection.h"

namespace erp {

namespace {

using db::sqlite::RoutineContext;
using rtl::Variant;

const QString kEmpresa = QStringLiteral("ZEMAR.PKG_ZEMAR.EMPRESA");

// A routine called with too few arguments sees Null for the absent ones, so callers need no size
// check of their own.
Variant argument(const std::vector<Variant>& args, size_t index)
{
    return index < args.size() ? args[index] : Variant::null();
}

bool missing(const Variant& value)
{
    return value.isNull() || value.isEmpty();
}

// Both checks throw before the value is stored, so a failed call leaves the previous company in
// force. Codes in the range 20000 to 20999 let mensagemErro show the text after the code as it is:
// "ORA-20001: Código da empresa não informado." becomes "Código da empresa não informado."
Variant setEmpresa(RoutineContext& context, const std::vector<Variant>& args)
{
    const Variant codigo = argument(args, 0);
    if (missing(codigo))
        throw db::EDatabaseError(QStringLiteral("ORA-20001: Código da empresa não informado."));
    const db::ResultSet rows = runSql(context.connection(),
                                      QStringLiteral("SELECT COUNT(*) FROM ZEMAR_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                      {{QStringLiteral("EMPRESA"), codigo}});
    if (valueAt(rows, 0, 0).toInt() == 0)
        throw db::EDatabaseError(QStringLiteral("ORA-20002: Empresa %1 não cadastrada.").arg(rtl::VarToStr(codigo)));
    context.setValue(kEmpresa, Variant(codigo.toInt()));
    return {};
}

// The engine's conversions already use the Brazilian formats; the session records them as
// ALTER SESSION would, so that whoever prepared the session can be told from one that was not.
Variant setNlsParameters(RoutineContext& context, const std::vector<Variant>&)
{
    context.setValue(QStringLiteral("NLS_LANGUAGE"), Variant(QStringLiteral("BRAZILIAN PORTUGUESE")));
    context.setValue(QStringLiteral("NLS_TERRITORY"), Variant(QStringLiteral("BRAZIL")));
    context.setValue(QStringLiteral("NLS_DATE_FORMAT"), Variant(QStringLiteral("DD/MM/YYYY")));
    context.setValue(QStringLiteral("NLS_NUMERIC_CHARACTERS"), Variant(QStringLiteral(",.")));
    return {};
}

// An administrator sees every company; anyone else only those granted to him; an inactive
// or unknown user sees none.
Variant permissaoEmpresa(RoutineContext& context, const std::vector<Variant>& args)
{
    const Variant codigo = argument(args, 0);
    if (missing(codigo))
        return Variant(0);
    // The user name is upper-cased before the comparison with USER, so its case in the table does
    // not matter. The count becomes 1 or 0, which SQL can test directly.
    const db::ResultSet rows = runSql(context.connection(), QStringLiteral(
        "SELECT COUNT(*) FROM ZEMAR.USUARIO U"
        " WHERE UPPER(U.USUARIO) = USER AND U.ATIVO = 1"
        "   AND (U.ADMINISTRADOR = 1"
        "        OR EXISTS (SELECT 1 FROM ZEMAR.USUARIO_EMPRESA UE"
        "                    WHERE UE.USUARIO = U.USUARIO AND UE.CODIGO_EMPRESA = :EMPRESA))"),
        {{QStringLiteral("EMPRESA"), codigo}});
    return Variant(valueAt(rows, 0, 0).toInt() > 0 ? 1 : 0);
}

void defineZemarUserRole(db::sqlite::SqliteConnection& connection)
{
    // Registration may run before the schema is installed, and querying an absent table would make
    // it fail.
    if (!connection.hasTable(QStringLiteral("ZEMAR__PARAMETRO_BANCO")))
        return;
    const db::ResultSet rows = runSql(connection,
                                      QStringLiteral("SELECT VALOR FROM ZEMAR.PARAMETRO_BANCO WHERE NOME = :NOME"),
                                      {{QStringLiteral("NOME"), Variant(QStringLiteral("SENHA_ROLE_ZEMAR_USER"))}});
    if (rows.rowCount == 0 || valueAt(rows, 0, 0).isNull())
        return;
    connection.defineRole(QStringLiteral("ZEMAR_USER"), valueAt(rows, 0, 0).toString());
}

}  // namespace

// An empty value is turned into Null because the accounting statements test ":EMPRESA IS NULL" to
// mean every company.
Variant currentCompany(const RoutineContext& context)
{
    const Variant company = context.value(kEmpresa);
    return company.isEmpty() ? Variant::null() : company;
}

void registerPkgZemar(db::sqlite::SqliteConnection& connection)
{
    auto& routines = connection.routines();
    routines.addProcedure(QStringLiteral("ZEMAR.PKG_ZEMAR.SET_EMPRESA"), setEmpresa);
    routines.addFunction(QStringLiteral("ZEMAR.PKG_ZEMAR.GET_EMPRESA"),
                         [](RoutineContext& context, const std::vector<Variant>&) { return currentCompany(context); });
    routines.addProcedure(QStringLiteral("ZEMAR.SET_NLS_PARAMETERS"), setNlsParameters);
    routines.addFunction(QStringLiteral("ZEMAR.PERMISSAO_EMPRESA"), permissaoEmpresa);
    // Reads the database at once, unlike the registrations above, which only store callbacks.
    defineZemarUserRole(connection);
}

}  // namespace erp
