// The page model's text dump and its archive file: what is saved reopens equal, and a file that
// is not a whole archive of ours is refused with a message naming it.
#include "report/Archive.h"
#include "report/PageDump.h"
#include "report/ReportError.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

QByteArray smallPng()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// One item of every kind, with values that round differently to hundredths.
std::vector<Page> samplePages()
{
    Page first;
    FontStyle title{QStringLiteral("Tahoma"), 14, true, false, false};
    first.items.push_back(TextItem{{117.74, 6.62, 51.33, 6.08}, QStringLiteral("Expedição \"A\""), title, kBlack,
                                   Alignment::Right});
    first.items.push_back(LineItem{6.35, 19.975, 203.99, 19.975, 0.75, kBlack});
    first.items.push_back(ShapeItem{{189.18, 29.37, 14.55, 5.03}, ShapeKind::Rectangle, true, 0xD7D7D7, false});
    first.items.push_back(ImageItem{{7.14, 7.94, 37.04, 10.85}, smallPng(), true});
    first.items.push_back(CheckBoxItem{{125.15, 25.39, 3.7, 3.97}, true});
    Page second;
    second.width = 210.079;
    second.height = 296.863;
    second.items.push_back(TextItem{{0, 0, 10, 4}, QStringLiteral("back\\slash"), FontStyle{}, 0x0000FF, Alignment::Left});
    return {first, second};
}

}  // namespace

// Hundredths are rounded half away from zero: 19.975 -> 1998 (the double lies just above),
// 0.005 mm of weight is not shown; the PNG's size comes from its header.
TEST(PageDump, OneLinePerItemInHundredthsOfAMillimetre)
{
    const QString expected = QStringLiteral(
        "page 1 21000 x 29700\n"
        "text 11774 662 5133 608 right \"Tahoma\" 14 bold #000000 \"Expedição \\\"A\\\"\"\n"
        "line 635 1998 20399 1998 0.75pt #000000\n"
        "shape rect 18918 2937 1455 503 fill #d7d7d7 outline none\n"
        "image 714 794 3704 1085 3x2px stretched\n"
        "check 12515 2539 370 397 checked\n"
        "page 2 21008 x 29686\n"
        "text 0 0 1000 400 left \"Arial\" 10 regular #0000ff \"back\\\\slash\"\n");
    EXPECT_EQ(dumpPages(samplePages()).toStdString(), expected.toStdString());
}

TEST(Archive, SavedPagesReopenEqual)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ReportArchive.raf"));
    const std::vector<Page> pages = samplePages();
    saveArchive(path, pages);
    const std::vector<Page> reopened = loadArchive(path);
    EXPECT_EQ(dumpPages(reopened), dumpPages(pages));
    EXPECT_TRUE(reopened == pages);
}

// Each damaged form of a saved archive, and the words the refusal must carry.
TEST(Archive, RefusesWhatIsNotAWholeArchiveOfOurs)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.raf"));
    saveArchive(good, samplePages());
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    QByteArray flipped = bytes;
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x20);
    QByteArray newer = bytes;
    newer[11] = 9;  // the version's last byte (big endian, after the 8-byte magic)

    struct Case {
        const char* name;
        QByteArray content;
        QString expectedWords;
    };
    const Case cases[] = {
        {"truncated", bytes.left(bytes.size() - 40), QStringLiteral("incompleto")},
        {"header only", bytes.left(10), QStringLiteral("incompleto")},
        {"a PDF", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"), QStringLiteral("não é um arquivo de relatório")},
        {"empty", QByteArray(), QStringLiteral("não é um arquivo de relatório")},
        {"one bit flipped", flipped, QStringLiteral("danificado")},
        {"bytes appended", bytes + "xyz", QStringLiteral("danificado")},
        {"newer version", newer, QStringLiteral("versão 9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".raf"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        try {
            loadArchive(path);
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.what();
            EXPECT_TRUE(e.message().contains(c.expectedWords)) << e.what();
        }
    }
}

TEST(Archive, FailedSaveSaysWhereAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/x.raf"));
    try {
        saveArchive(path, samplePages());
        ADD_FAILURE() << "saved";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}
