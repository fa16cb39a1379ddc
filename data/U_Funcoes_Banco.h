#pragma once

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QImage>
#include <QString>
#include <memory>

namespace db { class Query; }

// Shared routines of the library's reports: the ERP's common data read through the database
// "Data_Base", the key lists of ZEMAR.CLAUSULA_IN, and text helpers for SQL and multi-line texts.
// Each routine that reads the database runs one statement on a query of its own, freed before it
// returns; database errors reach the caller as db::EDatabaseError, unchanged.

/// Whether the database user may perform Acao on the window whose component name is
/// NomeFormulario (matched without regard to case). An active administrator of ZEMAR.USUARIO may
/// do everything; an inactive or unknown user nothing; anyone else what a row of
/// ZEMAR.PERMISSAO_USUARIO with PERMITIDO 1 grants.
/// Acao is the ERP's ACAO as is: the print-options windows ask "print", the ERP's right to print.
bool TemPermissao(const QString& Acao, const QString& NomeFormulario);

/// The company's legal name with only a to z raised to capitals (accented letters stay as they
/// are); "" when there is no such company, "<Todas>" for 0 or less, which reads nothing.
QString NomeEmpresa(double CodigoEmpresa);

/// The logo of the session's current company as a new image, or none when there is no logo, it
/// does not load, or anything else fails; never raises and never shows a message.
std::unique_ptr<QImage> LogotipoEmpresa();

/// The database user of the session, as the database names it.
QString UsuarioBanco();

/// The value of column Coluna of the ERP's configuration row (its null stays null), or null when
/// the table has no row. Coluna is pasted into the statement: it must be a column name written
/// in the calling code, never anything a user typed.
rtl::Variant ValorConfiguracao(const QString& Coluna);

/// The session's current company (ZEMAR.PKG_ZEMAR.Get_Empresa) as an Integer variant; 0 when
/// none was set.
rtl::Variant EmpresaAtual();

/// The database server's clock, to the second.
rtl::TDateTime DataHoraServidor();

/// The company's activity branch; "" when there is no such company.
QString RamoAtividade(double CodigoEmpresa);

/// Empties the key list Chave of ZEMAR.CLAUSULA_IN. Call it before filling the list again.
void LimpaClausulaIn(int Chave);

/// Adds Valor to the key list Chave, as text that the database converts to the column of its
/// kind: SmallInt, Integer, Byte, Single, Double and Currency go to NUMERO, dates to DATA, the
/// single-byte and UTF-16 strings to CARACTER. Every other type (Int64, Word, LongWord, OleStr,
/// Boolean, Null, ...) raises rtl::Exception "Tipo de dado inválido!" and writes nothing.
void InsereClausulaIn(int Chave, const rtl::Variant& Valor);

/// Replaces De by Para in each line of Query's statement text, one line at a time: an
/// occurrence broken over two lines stays. Changing the text closes Query.
void SubstituiNoSQL(db::Query& Query, const QString& De, const QString& Para);

/// Replaces every occurrence of De in Texto by Para, case-sensitive, scanning left to right.
/// The replacement is never searched again, so replacing a text by a longer text that holds it
/// ends. An empty De is never found.
QString SubstituiTexto(const QString& Texto, const QString& De, const QString& Para);

/// Joins the lines of Texto into one line: each line trimmed of blanks and control characters
/// at both ends and followed by one blank, the whole trimmed again. An empty line therefore
/// leaves one extra blank between its neighbours.
QString JuntaLinhas(const QString& Texto);
