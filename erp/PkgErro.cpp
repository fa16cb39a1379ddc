#include "erp/ErpRoutines_p.h"

#include "db/sqlite/SqliteConnection.h"

#include <QRegularExpression>

namespace erp {

namespace {

using rtl::Variant;

const QString kGenerico = QStringLiteral(
    "Ocorreu um erro no banco de dados. Copie as informações técnicas e entre em contato com o suporte.");

struct Categoria {
    std::initializer_list<int> codigos;
    const char16_t* mensagem;
};

// Codes the user can act on get a message of their own; the rest share the generic one.
const Categoria kCategorias[] = {
    {{1}, u"Registro duplicado: já existe um cadastro com estes dados."},
    {{942, 904, 4043, 4042, 6550, 6575}, u"Objeto não encontrado no banco de dados. Entre em contato com o suporte."},
    {{3113, 3114, 3135, 12541, 12170, 12514, 12543, 12560, 1012, 28},
     u"A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."},
};

// The column of "cannot insert NULL into ("ZEMAR_VEN"."PEDIDO"."SITUACAO")": the last quoted part.
QString colunaObrigatoria(const QString& texto)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\"\\s*\\)"));
    const QRegularExpressionMatch m = quoted.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString mensagemErro(const QString& texto)
{
    static const QRegularExpression ora(QStringLiteral("ORA-(\\d{5}):?"));
    QRegularExpressionMatch primeira;
    for (QRegularExpressionMatchIterator it = ora.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!primeira.hasMatch())
            primeira = m;
        const int codigo = m.captured(1).toInt();
        // Raised on purpose by the ERP: its text is already the user's message. Oracle stacks
        // "ORA-06512: at ..." lines after it, which the user must not see.
        if (codigo >= 20000 && codigo <= 20999) {
            const qsizetype inicio = m.capturedEnd();
            const qsizetype fim = texto.indexOf(QLatin1String("ORA-"), inicio);
            const QString propria = texto.mid(inicio, fim < 0 ? -1 : fim - inicio).trimmed();
            return propria.isEmpty() ? kGenerico : propria;
        }
    }
    if (!primeira.hasMatch()) {
        // Not a database error: the program's own text is meant for the user as it is.
        const QString proprio = texto.trimmed();
        return proprio.isEmpty() ? kGenerico : proprio;
    }
    const int codigo = primeira.captured(1).toInt();
    if (codigo == 1400 || codigo == 1407) {
        const QString coluna = colunaObrigatoria(texto);
        return coluna.isEmpty() ? QStringLiteral("Campo obrigatório não informado.")
                                : QStringLiteral("Campo obrigatório não informado: %1.").arg(coluna);
    }
    for (const Categoria& categoria : kCategorias)
        for (int c : categoria.codigos)
            if (c == codigo)
                return QString::fromUtf16(categoria.mensagem);
    return kGenerico;
}

}  // namespace

void registerPkgErro(db::sqlite::SqliteConnection& connection)
{
    connection.routines().addFunction(
        QStringLiteral("ZEMAR.PKG_ERRO.MENSAGEM_ERRO"),
        [](db::sqlite::RoutineContext&, const std::vector<Variant>& args) {
            const QString texto = args.empty() ? QString() : rtl::VarToStr(args[0]);
            return Variant(mensagemErro(texto));
        });
}

}  // namespace erp
