#include "host/Console.h"

#include <cstdio>

namespace host {

namespace {

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

}  // namespace

void writeOut(const QString& text)
{
    write(stdout, text);
}

void writeErr(const QString& text)
{
    write(stderr, text);
}

}  // namespace host
