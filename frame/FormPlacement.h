#pragma once

class QWidget;

/// Centres window on the screen it belongs to (the primary screen for a new window), as the
/// library's windows that open in the middle of the screen are placed.
void CentralizaNaTela(QWidget* window);
