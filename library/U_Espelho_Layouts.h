#pragma once

class TF_Espelho_Nota_Saida;

// The invoice-mirror layouts, one per customer firm, each printing the invoices listed under
// key 1 of ZEMAR.CLAUSULA_IN through the host's window whose variable's address is given. A
// database error while an invoice prints leaves unchanged, after the pages printed so far were
// closed.

/// The Velmora layout.
void ImprimeEspelhoVelmora(TF_Espelho_Nota_Saida** Janela);
/// The Quintaro layout.
void ImprimeEspelhoQuintaro(TF_Espelho_Nota_Saida** Janela);
/// The Pelor layout.
void ImprimeEspelhoPelor(TF_Espelho_Nota_Saida** Janela);
/// The Zandorfeld layout.
void ImprimeEspelhoZandorfeld(TF_Espelho_Nota_Saida** Janela);
/// The Tervina layout.
void ImprimeEspelhoTervina(TF_Espelho_Nota_Saida** Janela);
