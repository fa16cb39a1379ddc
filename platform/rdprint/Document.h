#pragma once

#include "rdprint/TextStyle.h"

#include <QString>
#include <vector>

namespace rd {

/// The page grid of a job: lines per page, columns per line (counted in the default pitch) and
/// the two pitches that give them a size on paper.
struct PageGrid {
    int lines = 66;
    int columns = 80;
    Lpp linePitch = Lpp::Seis;
    Cpp charPitch = Cpp::S10cpp;
};

/// A text placed on a page. line and column count from 1 at the top left, in the grid's default
/// pitch; the text runs right from there in its own style.
struct TextItem {
    int line = 1;
    int column = 1;
    TFonte style = 0;
    QString text;
};

/// One page: its texts in the order they were placed.
struct Page {
    std::vector<TextItem> items;
};

/// A print job as the outputs receive it: the grid it was opened with and its pages, at least
/// one.
struct Document {
    PageGrid grid;
    std::vector<Page> pages;
};

/// Size of the grid on paper, in inches: columns at the default pitch, lines at the line pitch.
double widthInches(const PageGrid& grid);
double heightInches(const PageGrid& grid);

/// How many leading characters of item fit on the grid's width, counting each at its own pitch
/// (twice as wide when expandido). Every output cuts a text there: a dot-matrix printer would
/// carry the rest over to an extra line and push the rest of the form down.
qsizetype fittingCharacters(const TextItem& item, const PageGrid& grid);

}  // namespace rd
