#include "mirror/U_Espelho_Funcoes.h"

#include "data/U_Funcoes_Texto.h"
#include "rdprint/TextPrinter.h"

QString CompletaEsquerda(const QString& Texto, int Largura)
{
    return RepeteCaractere(u' ', Largura - int(Texto.size())) + Texto;
}

QStringList Pedacos(const QString& Texto, std::initializer_list<int> Fins)
{
    QStringList pedacos;
    int inicio = 0;
    for (const int fim : Fins) {
        if (const QString pedaco = Texto.mid(inicio, fim - inicio); !pedaco.isEmpty())
            pedacos << pedaco;
        inicio = fim;
    }
    return pedacos;
}

QString CgcCliente(const QString& Cgc, const QString& TipoPessoa)
{
    if (TipoPessoa == QLatin1String("J"))
        return Cgc.mid(0, 2) + u'.' + Cgc.mid(2, 3) + u'.' + Cgc.mid(5, 3) + u'/' + Cgc.mid(8, 4) + u'-'
               + Cgc.mid(12, 2);
    return Cgc.mid(0, 3) + u'.' + Cgc.mid(3, 3) + u'.' + Cgc.mid(6, 3) + u'-' + Cgc.mid(9, 2);
}

void ImprimeTextoLinhas(rd::TextPrinter& RDprint, const QString& Texto, int Coluna, int& Linha, int& LinhasCorpo)
{
    const QString texto = RemoveAcentos(Texto);
    if (!texto.contains(u'\r')) {
        RDprint.Imp(Linha, Coluna, texto);
        return;
    }
    // Line feeds go before the text is split, wherever they stand: one ahead of the first
    // carriage return would otherwise shift the split and lose the end of the text.
    const QStringList pecas = QString(texto).remove(u'\n').split(u'\r');
    for (qsizetype i = 0; i + 1 < pecas.size(); ++i) {
        RDprint.Imp(Linha, Coluna, pecas[i]);
        ++Linha;
        ++LinhasCorpo;
    }
    if (!pecas.last().isEmpty())
        RDprint.Imp(Linha, Coluna, pecas.last());
}
