#pragma once

/// Opens the listing of the accounting inconsistencies that the ERP has just recorded: creates
/// the listing window, reads the rows, shows it modally when there is at least one and releases
/// it, also on failure. For now it does nothing: the listing window comes with its own work.
void AbreListagemInconsistencias();
