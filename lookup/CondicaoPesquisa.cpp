#include "lookup/CondicaoPesquisa.h"

#include "db/StatementText.h"
#include "rtl/Text.h"

namespace lookup {

namespace {

// Index of the last line that contains text; 0 when none does.
int ultimaLinha(const db::StatementText& sql, const QString& text)
{
    for (int line = sql.Count() - 1; line >= 0; --line)
        if (sql[line].contains(text))
            return line;
    return 0;
}

QString literal(QString valor)
{
    return valor.replace(u'\'', QStringLiteral("''"));
}

// A LIKE pattern around the value: its own % and _ stand for themselves.
QString like(const QString& antes, const QString& valor, const QString& depois)
{
    if (!valor.contains(u'%') && !valor.contains(u'_'))
        return QStringLiteral("LIKE '") + antes + literal(valor) + depois + QStringLiteral("' ");
    QString escapado;
    for (const QChar c : valor) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escapado += u'\\';
        escapado += c;
    }
    return QStringLiteral("LIKE '") + antes + literal(escapado) + depois + QStringLiteral("' ESCAPE '\\' ");
}

}  // namespace

QString CampoEntreAspas(const QString& campo)
{
    return u'"' + QString(campo).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Predicado(const QString& operador, const QString& valor)
{
    const QString v = rtl::Trim(valor);
    if (operador == QLatin1String("Contendo"))
        return like(QStringLiteral("%"), v, QStringLiteral("%"));
    if (operador == QLatin1String("Iniciado"))
        return like(QString(), v, QStringLiteral("%"));
    if (operador == QLatin1String("Finalizado"))
        return like(QStringLiteral("%"), v, QString());
    return operador + QStringLiteral(" '") + literal(v) + QStringLiteral("' ");
}

void EscreveCondicao(db::StatementText& sql, const QString& campo, ModoCaixa modo, const QString& operador,
                     const QString& valor)
{
    const int where = ultimaLinha(sql, kMarcaWhere);
    const int orderBy = ultimaLinha(sql, kMarcaOrderBy);
    for (int line = where; line < orderBy; ++line)
        sql.Delete(where);
    QString coluna = CampoEntreAspas(campo);
    QString comparado = valor;
    switch (modo) {
    case ModoCaixa::Maiusculas:
        coluna = QStringLiteral("Upper(") + coluna + u')';
        comparado = rtl::AnsiUpperCase(valor);
        break;
    case ModoCaixa::Minusculas:
        coluna = QStringLiteral("Lower(") + coluna + u')';
        comparado = valor.toLower();
        break;
    case ModoCaixa::Identico:
        break;
    }
    sql.Insert(where, kMarcaWhere);
    sql.Insert(where + 1, QStringLiteral("WHERE ") + coluna + u' ' + Predicado(operador, comparado));
}

void EscreveOrdem(db::StatementText& sql, const QString& campo)
{
    const int orderBy = ultimaLinha(sql, kMarcaOrderBy);
    while (sql.Count() > orderBy)
        sql.Delete(orderBy);
    sql.Add(kMarcaOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + CampoEntreAspas(campo));
}

}  // namespace lookup
