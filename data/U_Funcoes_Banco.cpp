#include "data/U_Funcoes_Banco.h"

#include "rtl/StringList.h"
#include "rtl/Text.h"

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
