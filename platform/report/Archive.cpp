#include "report/Archive.h"

#include "report/ReportError.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace report {
namespace {

constexpr char kMagic[] = "ZEMARRAF";
constexpr int kMagicSize = 8;
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// Magic, version, payload length.
constexpr int kHeaderSize = kMagicSize + 4 + 8;
constexpr int kHashSize = 32;
// Far beyond any report's pages, well within memory: a larger file is not read at all.
constexpr quint64 kMaxPayload = quint64(1) << 30;

enum class Tag : quint8 { Text, Line, Shape, Image, CheckBox };

QDataStream& operator<<(QDataStream& out, const RectMm& r)
{
    return out << r.left << r.top << r.width << r.height;
}

QDataStream& operator>>(QDataStream& in, RectMm& r)
{
    return in >> r.left >> r.top >> r.width >> r.height;
}

void write(QDataStream& out, const TextItem& t)
{
    out << quint8(Tag::Text) << t.box << t.text << t.font.family << t.font.size << t.font.bold << t.font.italic
        << t.font.underline << t.colour << quint8(t.alignment);
}

void write(QDataStream& out, const LineItem& l)
{
    out << quint8(Tag::Line) << l.x1 << l.y1 << l.x2 << l.y2 << l.weight << l.colour;
}

void write(QDataStream& out, const ShapeItem& s)
{
    out << quint8(Tag::Shape) << s.box << quint8(s.kind) << s.filled << s.fill << s.outlined << s.outline
        << s.outlineWeight;
}

void write(QDataStream& out, const ImageItem& i)
{
    out << quint8(Tag::Image) << i.box << i.png << i.stretched;
}

void write(QDataStream& out, const CheckBoxItem& c)
{
    out << quint8(Tag::CheckBox) << c.box << c.checked;
}

template <typename Enum>
Enum readEnum(QDataStream& in, int count)
{
    quint8 value = 0;
    in >> value;
    if (value >= count)
        in.setStatus(QDataStream::ReadCorruptData);
    return Enum(value);
}

PageItem readItem(QDataStream& in)
{
    switch (readEnum<Tag>(in, 5)) {
    case Tag::Text: {
        TextItem t;
        in >> t.box >> t.text >> t.font.family >> t.font.size >> t.font.bold >> t.font.italic >> t.font.underline
            >> t.colour;
        t.alignment = readEnum<Alignment>(in, 3);
        return t;
    }
    case Tag::Line: {
        LineItem l;
        in >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.weight >> l.colour;
        return l;
    }
    case Tag::Shape: {
        ShapeItem s;
        in >> s.box;
        s.kind = readEnum<ShapeKind>(in, 3);
        in >> s.filled >> s.fill >> s.outlined >> s.outline >> s.outlineWeight;
        return s;
    }
    case Tag::Image: {
        ImageItem i;
        in >> i.box >> i.png >> i.stretched;
        return i;
    }
    case Tag::CheckBox: {
        CheckBoxItem c;
        in >> c.box >> c.checked;
        return c;
    }
    }
    return {};
}

QByteArray payload(const std::vector<Page>& pages)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << quint32(pages.size());
    for (const Page& page : pages) {
        out << page.width << page.height << quint32(page.items.size());
        for (const PageItem& item : page.items)
            std::visit([&](const auto& it) { write(out, it); }, item);
    }
    return bytes;
}

[[noreturn]] void refuse(const QString& path, const QString& why)
{
    throw ReportError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(path, why));
}

std::vector<Page> readPages(const QString& path, const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 pageCount = 0;
    in >> pageCount;
    std::vector<Page> pages;
    for (quint32 p = 0; p < pageCount && in.status() == QDataStream::Ok; ++p) {
        Page page;
        quint32 itemCount = 0;
        in >> page.width >> page.height >> itemCount;
        for (quint32 i = 0; i < itemCount && in.status() == QDataStream::Ok; ++i)
            page.items.push_back(readItem(in));
        pages.push_back(std::move(page));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        refuse(path, QStringLiteral("o arquivo está danificado."));
    return pages;
}

}  // namespace

void saveArchive(const QString& path, const std::vector<Page>& pages)
{
    const QByteArray body = payload(pages);
    QByteArray bytes(kMagic, kMagicSize);
    QDataStream header(&bytes, QIODevice::Append);
    header << kVersion << quint64(body.size());
    bytes += body;
    bytes += QCryptographicHash::hash(body, QCryptographicHash::Sha256);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, file.errorString()));
}

std::vector<Page> loadArchive(const QString& path)
{
    // A device or a pipe has no end to read up to: only a regular file is an archive.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        refuse(path, QStringLiteral("não é um arquivo comum."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    // The header first: it says how long the pages are, so nothing beyond them is read.
    const QByteArray header = file.read(kHeaderSize);
    if (!header.startsWith(QByteArray(kMagic, kMagicSize)))
        refuse(path, QStringLiteral("não é um arquivo de relatório."));
    if (header.size() < kHeaderSize)
        refuse(path, QStringLiteral("o arquivo está incompleto."));

    QDataStream fields(header.mid(kMagicSize));
    quint32 version = 0;
    quint64 length = 0;
    fields >> version >> length;
    if (version != kVersion)
        refuse(path, QStringLiteral("versão %1 do arquivo de relatório não suportada.").arg(version));
    if (length > kMaxPayload)
        refuse(path, QStringLiteral("o arquivo é grande demais para um relatório."));
    const quint64 size = quint64(file.size());
    if (size < kHeaderSize + kHashSize || length > size - kHeaderSize - kHashSize)
        refuse(path, QStringLiteral("o arquivo está incompleto."));
    if (size > kHeaderSize + length + kHashSize)
        refuse(path, QStringLiteral("o arquivo está danificado."));

    const QByteArray body = file.read(qint64(length));
    const QByteArray hash = file.read(kHashSize);
    if (quint64(body.size()) != length || hash.size() != kHashSize)
        refuse(path, QStringLiteral("o arquivo está incompleto."));
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != hash)
        refuse(path, QStringLiteral("o arquivo está danificado."));
    return readPages(path, body);
}

}  // namespace report
