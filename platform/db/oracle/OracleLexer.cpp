#include "db/oracle/OracleLexer.h"

#include "db/oracle/TranslatorError_p.h"

namespace db::oracle {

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
    Scanner(const QString& text, bool lenient) : s_(text), n_(int(text.size())), lenient_(lenient) {}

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
                    if (i_ >= n_) {
                        refuse("ORA-01742: comment not properly terminated", line, col);
                        return;
                    }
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
            if (i_ >= n_) {
                refuse(error, t.line, t.column);
                return v;
            }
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
                refuse("ORA-01741: illegal zero-length identifier", t.line, t.column);
            return;
        }
        // "::" is no parameter: the database components read it as an escaped colon.
        if (c == u':' && i_ + 1 < n_ && isIdentPart(s_[i_ + 1]) && (i_ == 0 || s_[i_ - 1] != u':')) {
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
        if (!singles.contains(c))
            refuse("ORA-00911: invalid character", t.line, t.column);
        t.text = QString(c);
        ++i_;
    }

    // What Oracle refuses: an error for the translator, read past for a lenient scan.
    void refuse(const char* oraText, int line, int column) const
    {
        if (!lenient_)
            translatorFail(QString::fromLatin1(oraText), line, column);
    }

    const QString& s_;
    const int n_;
    const bool lenient_;
    int i_ = 0;
    int line_ = 1;
    int lineStart_ = 0;
};

}  // namespace

std::vector<OracleToken> OracleLexer::tokenize(const QString& text)
{
    return Scanner(text, false).run();
}

std::vector<OracleToken> OracleLexer::tokenizeLenient(const QString& text)
{
    return Scanner(text, true).run();
}

QStringList OracleLexer::bindNames(const QString& text)
{
    QStringList names;
    for (const OracleToken& t : tokenizeLenient(text)) {
        if (t.kind != OracleToken::Kind::Bind)
            continue;
        const QString written = text.mid(t.offset + 1, t.length - 1);
        if (!names.contains(written, Qt::CaseInsensitive))
            names << written;
    }
    return names;
}

}  // namespace db::oracle
