#pragma once

// ESC/P bytes as text a test can compare and a reader can check against the printer's manual.
#include <QByteArray>
#include <QString>

// ESC/P bytes as readable text, decoded independently of the writer: each command with its
// parameters in brackets ("[ESC $ 30]" with nL + 256 nH as one number), control bytes by name,
// printable ASCII as it stands, anything else as "[XX]". A line break follows LF and FF.
inline QString escpText(const QByteArray& bytes)
{
    // Parameter bytes of the commands the printer layer may send.
    const auto parameters = [](char c) {
        switch (c) {
        case 'W': case '-': case 'C': case 't': return 1;
        case '$': return 2;
        case '(': return 6;  // "( t" and five more: 03 00 d1 d2 d3
        default: return 0;
        }
    };
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B && i + 1 < bytes.size()) {
            const char name = bytes[++i];
            out += QStringLiteral("[ESC ") + QLatin1Char(name);
            const int n = parameters(name);
            if (name == '$' && i + 2 < bytes.size()) {
                out += QStringLiteral(" %1").arg(static_cast<unsigned char>(bytes[i + 1])
                                                 + 256 * static_cast<unsigned char>(bytes[i + 2]));
                i += 2;
            } else {
                for (int k = 0; k < n && i + 1 < bytes.size(); ++k) {
                    const auto p = static_cast<unsigned char>(bytes[++i]);
                    out += p > 0x20 && p < 0x7F && name == '(' && k == 0 ? QStringLiteral(" ") + QLatin1Char(char(p))
                                                                          : QStringLiteral(" %1").arg(p);
                }
            }
            out += u']';
        } else if (b == 0x0D) {
            out += QStringLiteral("[CR]");
        } else if (b == 0x0A) {
            out += QStringLiteral("[LF]\n");
        } else if (b == 0x0C) {
            out += QStringLiteral("[FF]\n");
        } else if (b == 0x0F) {
            out += QStringLiteral("[SI]");
        } else if (b == 0x12) {
            out += QStringLiteral("[DC2]");
        } else if (b >= 0x20 && b < 0x7F && b != '[') {
            out += QLatin1Char(char(b));
        } else {
            out += QStringLiteral("[%1]").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return out;
}
