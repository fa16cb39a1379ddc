#include "db/sqlite/OracleLexer.h"

#include "db/sqlite/TranslatorError_p.h"

namespace db::sqlite {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter();
}

// Oracle names may hold $ and # besides letters, digits and the underscore.
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

class Scanner {
public:
    explicit Scanner(const QString& text) : s_(text), n_(int(text.size())) {}

    std::vector<OracleToken> run()
    {
        std::vector<OracleToken> out;
        out.reserve(size_t(n_ / 4 + 2));
        for (;;) {
            skipBlanksAndComments();
            OracleToken t;
            t.line = line_;
            t.column = i_ - lineStart_ + 1;
            t.offset = i_;
            if (i_ >= n_) {
                t.kind = OracleToken::Kind::End;
                out.push_back(std::move(t));
                return out;
            }
            scanOne(t);
            t.length = i_ - t.offset;
            out.push_back(std::move(t));
        }
    }

private:
    QChar at(int k) const { return k < n_ ? s_[k] : QChar(); }

    void newline(int posAfter)
    {
        ++line_;
        lineStart_ = posAfter;
    }

    void skipBlanksAndComments()
    {
        while (i_ < n_) {
            const QChar c = s_[i_];
            if (c == u'\n') {
                ++i_;
                newline(i_);
            } else if (c.isSpace()) {
                ++i_;
            } else if (c == u'-' && at(i_ + 1) == u'-') {
                while (i_ < n_ && s_[i_] != u'\n')
                    ++i_;
            } else if (c == u'/' && at(i_ + 1) == u'*') {
                const int line = line_, col = i_ - lineStart_ + 1;
                i_ += 2;
                for (;;) {
                    if (i_ >= n_)
                        translatorFail(QStringLiteral("ORA-01742: comment not properly terminated"), line, col);
                    if (s_[i_] == u'*' && at(i_ + 1) == u'/') {
                        i_ += 2;
                        break;
                    }
                    if (s_[i_] == u'\n')
                        newline(i_ + 1);
                    ++i_;
                }
            } else {
                return;
            }
        }
    }

    // Text between delimiters q, with a doubled q standing for one; line breaks inside count.
    QString delimited(QChar q, const OracleToken& t, const char* error)
    {
        QString v;
        ++i_;
        for (;;) {
            if (i_ >= n_)
                translatorFail(QString::fromLatin1(error), t.line, t.column);
            const QChar c = s_[i_];
            if (c == q) {
                if (at(i_ + 1) == q) {
                    v += q;
                    i_ += 2;
                    continue;
                }
                ++i_;
                return v;
            }
            if (c == u'\n')
                newline(i_ + 1);
            v += c;
            ++i_;
        }
    }

    void scanOne(OracleToken& t)
    {
        const QChar c = s_[i_];
        if (isIdentStart(c)) {
            const int b = i_;
            while (i_ < n_ && isIdentPart(s_[i_]))
                ++i_;
            t.kind = OracleToken::Kind::Identifier;
            t.text = s_.mid(b, i_ - b).toUpper();
            return;
        }
        if (c.isDigit() || (c == u'.' && at(i_ + 1).isDigit())) {
            const int b = i_;
            while (i_ < n_ && s_[i_].isDigit())
                ++i_;
            if (at(i_) == u'.' && at(i_ + 1) != u'.') {
                ++i_;
                while (i_ < n_ && s_[i_].isDigit())
                    ++i_;
            }
            if ((at(i_) == u'e' || at(i_) == u'E')
                && (at(i_ + 1).isDigit() || ((at(i_ + 1) == u'+' || at(i_ + 1) == u'-') && at(i_ + 2).isDigit()))) {
                i_ += 2;
                while (i_ < n_ && s_[i_].isDigit())
                    ++i_;
            }
            t.kind = OracleToken::Kind::Number;
            t.text = s_.mid(b, i_ - b);
            return;
        }
        if (c == u'\'') {
            t.kind = OracleToken::Kind::String;
            t.text = delimited(u'\'', t, "ORA-01756: quoted string not properly terminated");
            return;
        }
        if (c == u'"') {
            t.kind = OracleToken::Kind::Quoted;
            t.text = delimited(u'"', t, "ORA-01740: missing double quote in identifier");
            if (t.text.isEmpty())
                translatorFail(QStringLiteral("ORA-01741: illegal zero-length identifier"), t.line, t.column);
            return;
        }
        if (c == u':' && i_ + 1 < n_ && isIdentPart(s_[i_ + 1])) {
            const int b = ++i_;
            while (i_ < n_ && isIdentPart(s_[i_]))
                ++i_;
            t.kind = OracleToken::Kind::Bind;
            t.text = s_.mid(b, i_ - b).toUpper();
            return;
        }
        if (c == u'(') {
            int k = i_ + 1;
            while (k < n_ && s_[k].isSpace() && s_[k] != u'\n')
                ++k;
            if (at(k) == u'+') {
                int m = k + 1;
                while (m < n_ && s_[m].isSpace() && s_[m] != u'\n')
                    ++m;
                if (at(m) == u')') {
                    i_ = m + 1;
                    t.kind = OracleToken::Kind::OuterJoin;
                    t.text = QStringLiteral("(+)");
                    return;
                }
            }
        }
        t.kind = OracleToken::Kind::Symbol;
        const QChar d = at(i_ + 1);
        auto two = [&](const char* s) {
            t.text = QString::fromLatin1(s);
            i_ += 2;
        };
        if (c == u'|' && d == u'|')
            return two("||");
        if (c == u'<' && d == u'>')
            return two("<>");
        if (c == u'!' && d == u'=')
            return two("<>");
        if (c == u'^' && d == u'=')
            return two("<>");
        if (c == u'<' && d == u'=')
            return two("<=");
        if (c == u'>' && d == u'=')
            return two(">=");
        if (c == u':' && d == u'=')
            return two(":=");
        static const QString singles = QStringLiteral("(),.;+-*/=<>");
        if (singles.contains(c)) {
            t.text = QString(c);
            ++i_;
            return;
        }
        translatorFail(QStringLiteral("ORA-00911: invalid character"), t.line, t.column);
    }

    const QString& s_;
    const int n_;
    int i_ = 0;
    int line_ = 1;
    int lineStart_ = 0;
};

}  // namespace

std::vector<OracleToken> OracleLexer::tokenize(const QString& text)
{
    return Scanner(text).run();
}

}  // namespace db::sqlite
