// Typed values that would end or extend a statement if they were pasted into it: every search
// dialog searches them as the characters they are, and nothing else runs.
#include "LookupFixture.h"

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"

#include "cx/GridTableView.h"
#include "db/Query.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"

namespace {

const QStringList kComNome = {"1", "2", "3", "4", "5", "6", "7", "8", "10"};

struct Hostil {
    const char* name;
    QString value;
    QStringList codes;  // the clients whose name, raised, contains the value raised
    // Where the first dialog differs: it hands the caller's LIKE a pattern, in which % and _ keep
    // their meaning of any text and any character.
    std::optional<QStringList> likeCodes = std::nullopt;
};

const std::vector<Hostil>& hostis()
{
    static const std::vector<Hostil> cases = {
        {"a quote", QStringLiteral("'"), {"5"}},
        {"a quote inside a word", QStringLiteral("d'avila"), {"5"}},
        {"a literal that tries to widen the condition", QStringLiteral("x' or '1'='1"), {}},
        {"a statement after a quote", QStringLiteral("'; delete from zemar_fin.cliente; --"), {}},
        {"a percent sign", QStringLiteral("%"), {"6"}, kComNome},
        {"a percent sign after digits", QStringLiteral("50%"), {"6"}},
        {"an underscore", QStringLiteral("_"), {"7"}, kComNome},
        {"a semicolon", QStringLiteral(";"), {"8"}},
        {"a line comment", QStringLiteral("--"), {"8"}},
        {"a block comment's start", QStringLiteral("/*"), {"8"}},
        {"a block comment's end", QStringLiteral("*/"), {"8"}},
        {"a line break inside", QStringLiteral("a\ndo"), {"10"}},
        {"a parameter name", QStringLiteral(":WordSearch"), {}},
        {"a backslash", QStringLiteral("\\"), {}},
        {"ten thousand characters", QString(10000, u'x'), {}},
    };
    return cases;
}

class HostileValuesTest : public LookupFixture {
protected:
    // Sets the value as a paste would and presses Enter in the edit.
    static void digita(vcl::Edit* edit, const QString& value)
    {
        edit->setText(value);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static QStringList codigos(const QAbstractItemModel* model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // Searches value in dialog (1, 2, 5 or 50 for the report's) and gives the rows found;
    // failure gets any message the provider wrote.
    QStringList pesquisa(int dialog, const QString& value, QStringList& messages)
    {
        QStringList codes;
        messages = mensagens([&] {
            switch (dialog) {
            case 1: {
                auto* f = app->CreateForm<TF_PesquisaGlobal>();
                f->Query->SQL().SetText(QStringLiteral(
                    "select CODIGO_CLIENTE from zemar_fin.cliente where upper(NOME_FANTAZIA) like :WordSearch "
                    "order by CODIGO_CLIENTE"));
                QuandoAberta quando(f, [&] {
                    digita(f->Word_Search, value);
                    codes = codigos(f->DBGrid1->model(), 0);
                });
                f->Open();
                delete f;
                break;
            }
            case 2: {
                auto* f = app->CreateForm<TF_PesquisaGlobal2>();
                QuandoAberta quando(f, [&] {
                    digita(f->Word_Search, value);
                    codes = codigos(f->DBGrid1->model(), 0);
                });
                f->Open(QStringLiteral("select CODIGO_CLIENTE, NOME_FANTAZIA from zemar_fin.cliente"), 1, 2, 1, pgWordSearch);
                delete f;
                break;
            }
            case 5: {
                auto* f = app->CreateForm<TF_PesquisaGlobal5>();
                QuandoAberta quando(f, [&] {
                    digita(f->Word_Search, value);
                    codes = codigos(f->DBGrid1->model(), 0);
                });
                f->Open(QStringLiteral("select CODIGO_CLIENTE, NOME_FANTAZIA from zemar_fin.cliente"), 1, 2, 3, pgWordSearch,
                        QStringLiteral("CODIGO_CLIENTE"));
                delete f;
                break;
            }
            default: {
                auto* f = app->CreateForm<TF_PesquisaGlobal5Report>();
                f->parametrosPesquisa.Sql = QStringLiteral("select CODIGO_CLIENTE, NOME_FANTAZIA from zemar_fin.cliente");
                QuandoAberta quando(f, [&] {
                    digita(f->Word_Search, value);
                    QTest::keyClick(f->Word_Search, Qt::Key_Return);
                    codes = codigos(f->cxGrid1DBTableView1->model(), 1);
                });
                f->Open();
                delete f;
                break;
            }
            }
        });
        return codes;
    }
};

}  // namespace

TEST_F(HostileValuesTest, everyDialogSearchesTheCharactersAsTypedAndRunsNothingElse)
{
    for (const int dialog : {1, 2, 5, 50}) {
        for (const Hostil& c : hostis()) {
            SCOPED_TRACE(std::string("dialog ") + std::to_string(dialog) + ": " + c.name);
            QStringList messages;
            const QStringList codes = pesquisa(dialog, c.value, messages);
            EXPECT_EQ(messages, QStringList()) << "no error: the statement stayed valid";
            EXPECT_EQ(codes, dialog == 1 && c.likeCodes ? *c.likeCodes : c.codes);
            EXPECT_EQ(clientes(), 10) << "no other statement ran";
        }
    }
}
