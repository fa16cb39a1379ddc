// A mirror printed to a network dot-matrix printer behind a CUPS queue: the printer must receive
// exactly the bytes of the ".prn" output of the same mirror.
#include "MirrorFixture.h"

#include "library/U_Espelho_Layouts.h"
#include "support/PrivateCups.h"

namespace {

class MirrorOnQueue : public MirrorFixture {};

TEST_F(MirrorOnQueue, printerReceivesTheBytesOfThePrnOutput)
{
    PrivateCups cups;
    if (!cups.Running())
        GTEST_SKIP() << cups.Error().toStdString();

    saida = dir.filePath(QStringLiteral("espelho.prn"));
    imprimeNoArquivo(true);
    imprime({1, 2}, ImprimeEspelhoTervina);
    QFile prn(saida);
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    const QByteArray esperados = prn.readAll();
    ASSERT_FALSE(esperados.isEmpty());

    vcl::DialogProvider::UnattendedAnswers respostas;
    respostas.printerName = cups.Queue();
    vcl::DialogProvider::instance().SetUnattended(respostas);
    imprime({1, 2}, ImprimeEspelhoTervina);

    const QByteArray recebidos = cups.WaitForBytes(esperados.size());
    EXPECT_EQ(recebidos.size(), esperados.size());
    EXPECT_TRUE(recebidos == esperados) << "the printer received other bytes than the .prn file holds";
}

}  // namespace
