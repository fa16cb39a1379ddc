#include "rdprint/FileOutput.h"

#include "rdprint/EscpOutput.h"
#include "rdprint/PageDrawing.h"
#include "rdprint/PlainTextOutput.h"
#include "rtl/Exception.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace rd {
namespace {

enum class FileKind { Text, Escp, Pdf };

FileKind kindOf(const QString& path)
{
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == QLatin1String("txt"))
        return FileKind::Text;
    if (ending == QLatin1String("prn"))
        return FileKind::Escp;
    if (ending == QLatin1String("pdf"))
        return FileKind::Pdf;
    throw rtl::Exception(QStringLiteral("Tipo de arquivo de impressão não suportado: \"%1\". Use um arquivo "
                                        ".txt, .prn ou .pdf.")
                             .arg(path));
}

[[noreturn]] void writeFailed(const QString& path, const QSaveFile& file)
{
    throw rtl::Exception(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, file.errorString()));
}

void writePdf(QSaveFile& file, const Document& document)
{
    QPdfWriter pdf(&file);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Zemar"));
    paintPages(pdf, document);
}

}  // namespace

void writeOutputFile(const QString& path, const Document& document, Accents accents)
{
    const FileKind kind = kindOf(path);
    // Everything that can throw before the file is touched happens first.
    const QByteArray bytes = kind == FileKind::Text ? plainTextFile(document)
                             : kind == FileKind::Escp ? escpBytes(document, accents)
                                                      : QByteArray();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        writeFailed(path, file);
    if (kind == FileKind::Pdf)
        writePdf(file, document);
    else if (file.write(bytes) != bytes.size())
        writeFailed(path, file);
    if (!file.commit())
        writeFailed(path, file);
}

}  // namespace rd
