#include "data/U_Funcoes_Banco.h"

#include "data/Recursos.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/FormatDateTime.h"
#include "rtl/FormatFloat.h"
#include "rtl/StringList.h"
#include "rtl/Text.h"

namespace {

// Every routine reaches the ERP through the library's one database component.
const QString kDatabase = QStringLiteral("Data_Base");

}  // namespace

bool TemPermissao(const QString& Acao, const QString& NomeFormulario)
{
    // Users are read as ZEMAR.PERMISSAO_EMPRESA reads them, so that the ERP's two answers about
    // one user never disagree: an active administrator holds every right, an inactive or
    // unknown user none.
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/TemPermissao.sql")));
    query.ParamByName(QStringLiteral("FORMULARIO")).SetAsString(NomeFormulario);
    query.ParamByName(QStringLiteral("ACAO")).SetAsString(Acao);
    query.Open();
    return query.FieldByName(QStringLiteral("CONT")).AsInteger() > 0;
}

QString NomeEmpresa(double CodigoEmpresa)
{
    if (CodigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/NomeEmpresa.sql")));
    query.ParamByName(QStringLiteral("empresa")).SetAsFloat(CodigoEmpresa);
    query.Open();
    // Reading a field of an empty result gives the empty text.
    return rtl::UpperCase(query.FieldByName(QStringLiteral("NOME")).AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    // A report prints without its logo rather than not at all; a picture that does not load
    // is no logo either. Anything but the database's error is a fault of ours and is not hidden.
    try {
        db::Query query(kDatabase);
        query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/LogotipoEmpresa.sql")));
        query.Open();
        const db::Field& logo = query.FieldByName(QStringLiteral("LOGOTIPO"));
        if (query.IsEmpty() || logo.IsNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(logo.AsBytes()))
            return nullptr;
        return image;
    } catch (const db::EDatabaseError&) {
        return nullptr;
    }
}

QString UsuarioBanco()
{
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/UsuarioBanco.sql")));
    query.Open();
    return query.FieldByName(QStringLiteral("USER")).AsString();
}

rtl::Variant ValorConfiguracao(const QString& Coluna)
{
    db::Query query(QStringLiteral("data_base"));
    query.SQL().Add(QStringLiteral("SELECT ") + Coluna + QStringLiteral(" FROM ZEMAR.CONFIG_ZEMAR"));
    query.Open();
    if (query.IsEmpty())
        return rtl::Variant::null();
    return query.FieldByName(Coluna).AsVariant();
}

rtl::Variant EmpresaAtual()
{
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/EmpresaAtual.sql")));
    query.Open();
    return rtl::Variant(query.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

rtl::TDateTime DataHoraServidor()
{
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/DataHoraServidor.sql")));
    query.Open();
    return query.FieldByName(QStringLiteral("Data")).AsDateTime();
}

QString RamoAtividade(double CodigoEmpresa)
{
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/RamoAtividade.sql")));
    query.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(CodigoEmpresa);
    query.Open();
    if (query.IsEmpty())
        return {};
    return query.FieldByName(QStringLiteral("RAMO_ATIVIDADE")).AsString();
}

void LimpaClausulaIn(int Chave)
{
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(QStringLiteral("data/sql/LimpaClausulaIn.sql")));
    query.ParamByName(QStringLiteral("Chave")).SetAsInteger(Chave);
    query.ExecSQL();
}

void InsereClausulaIn(int Chave, const rtl::Variant& Valor)
{
    const rtl::Variant valor = Valor;
    // The value travels as text in the library's formats; the database turns it into the
    // column's type by the session's formats, which the host set to the same ones.
    QString comando;
    QString dados;
    switch (valor.type()) {
    case rtl::VarType::SmallInt:
    case rtl::VarType::Integer:
    case rtl::VarType::Byte:
        comando = QStringLiteral("data/sql/InsereClausulaInNumero.sql");
        dados = QString::number(valor.toInt64());
        break;
    case rtl::VarType::Single:
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
        comando = QStringLiteral("data/sql/InsereClausulaInNumero.sql");
        dados = rtl::FloatToStr(valor.toDouble());
        break;
    case rtl::VarType::Date:
        comando = QStringLiteral("data/sql/InsereClausulaInData.sql");
        dados = rtl::DateTimeToStr(valor.toDateTime());
        break;
    case rtl::VarType::String:
    case rtl::VarType::UString:
        comando = QStringLiteral("data/sql/InsereClausulaInCaracter.sql");
        dados = valor.toString();
        break;
    default:
        throw rtl::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    db::Query query(kDatabase);
    query.SQL().SetText(TextoSQL(comando));
    query.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(Chave);
    query.ParamByName(QStringLiteral("DADOS")).SetAsString(dados);
    query.ExecSQL();
}

void SubstituiNoSQL(db::Query& Query, const QString& De, const QString& Para)
{
    rtl::StringList lines;
    for (const QString& line : Query.SQL().lines())
        lines.Add(SubstituiTexto(line, De, Para));
    Query.SQL().Assign(lines);
}

QString SubstituiTexto(const QString& Texto, const QString& De, const QString& Para)
{
    if (De.isEmpty())
        return Texto;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = Texto.indexOf(De, from); at >= 0; at = Texto.indexOf(De, from)) {
        result += QStringView(Texto).mid(from, at - from);
        result += Para;
        from = at + De.size();
    }
    result += QStringView(Texto).mid(from);
    return result;
}

QString JuntaLinhas(const QString& Texto)
{
    rtl::StringList lines;
    lines.SetText(Texto);
    QString result;
    for (const QString& line : lines.lines()) {
        result += rtl::Trim(line);
        result += u' ';
    }
    return rtl::Trim(result);
}
