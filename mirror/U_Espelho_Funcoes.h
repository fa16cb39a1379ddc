#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace rd { class TextPrinter; }

// Routines of the invoice mirrors that need no database.

/// Texto right-aligned to Largura: (Largura minus its length) blanks, then Texto. A text of
/// Largura or more comes back unchanged: neither trimmed nor cut (unlike AlinhaDireita).
QString CompletaEsquerda(const QString& Texto, int Largura);

/// Texto cut into pieces that end at the character counts in Fins, in ascending order; empty
/// pieces are left out, and what lies beyond the last count is dropped.
QStringList Pedacos(const QString& Texto, std::initializer_list<int> Fins);

/// The client's tax number (digits only in Cgc) with its separators: "99.999.999/9999-99" for a
/// company (TipoPessoa "J"), "999.999.999-99" for anyone else. Missing digits are left out; the
/// separators are always there.
QString CgcCliente(const QString& Cgc, const QString& TipoPessoa);

/// Prints Texto, folded by RemoveAcentos, at Coluna from line Linha, one piece per line. Lines
/// end with a carriage return, optionally followed by a line feed. Each carriage return moves
/// Linha and LinhasCorpo on by one; the piece after the last one stays on the current line, and
/// a text without any prints whole on Linha, which then does not move.
void ImprimeTextoLinhas(rd::TextPrinter& RDprint, const QString& Texto, int Coluna, int& Linha, int& LinhasCorpo);
