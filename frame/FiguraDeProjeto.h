#pragma once

#include <QImage>

/// The picture a report's logo place shows until the company's logo replaces it: a framed grey
/// area of width x height pixels.
QImage FiguraDeProjeto(int largura, int altura);
