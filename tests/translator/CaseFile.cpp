#include "CaseFile.h"

#include "TestPaths.h"
#include "../erp/CaseStatement.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace db::sqlite::test {
namespace {

QStringList listOf(const QString& text)
{
    QStringList items;
    for (const QString& s : text.split(u',', Qt::SkipEmptyParts))
        items << s.trimmed();
    return items;
}

}  // namespace

std::vector<Case> loadCases()
{
    std::vector<Case> cases;
    const QDir dir(QStringLiteral(SRCDIR "/cases"));
    const QStringList files = dir.entryList({QStringLiteral("*.cases")}, QDir::Files, QDir::Name);
    auto unreadable = [&](const QString& what) {
        Case c;
        c.name = QString(QStringLiteral("unreadable_") + what)
                     .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"))
                     .toStdString();
        c.loadError = QStringLiteral("cannot read %1").arg(what);
        cases.push_back(c);
    };
    if (files.isEmpty())
        unreadable(dir.path());
    for (const QString& fileName : files) {
        QFile f(dir.filePath(fileName));
        if (!f.open(QIODevice::ReadOnly)) {
            unreadable(fileName);
            continue;
        }
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        Case* c = nullptr;
        bool inExpected = false;
        QStringList oracle;
        auto finish = [&] {
            if (!c)
                return;
            c->oracle = oracle.join(u'\n');
            while (!c->expected.isEmpty() && c->expected.back().trimmed().isEmpty())
                c->expected.removeLast();
        };
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("== "))) {
                finish();
                cases.emplace_back();
                c = &cases.back();
                c->file = fileName;
                QString n = fileName.section(u'.', 0, 0) + u'_' + line.mid(3).trimmed();
                n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                c->name = n.toStdString();
                oracle.clear();
                inExpected = false;
            } else if (!c) {
                continue;  // the file's own comments before the first case
            } else if (!inExpected && line == u"----") {
                inExpected = true;
            } else if (!inExpected) {
                oracle << caseStatementLines(line);
            } else if (line.startsWith(QLatin1String("# dates:"))) {
                c->checkDates = true;
                c->dates = listOf(line.mid(8));
            } else if (line.startsWith(QLatin1String("# params:"))) {
                c->checkParams = true;
                c->params = listOf(line.mid(9));
            } else if (!line.startsWith(u'#')) {
                c->expected << line;
            }
        }
        finish();
    }
    return cases;
}

}  // namespace db::sqlite::test
