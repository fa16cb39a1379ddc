#pragma once

#include "rdprint/TextStyle.h"

#include <QString>
#include <QStringView>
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

/// The characters of text as paper shows them, one column each, as views into text (keep text
/// alive): a letter with its combining marks, or a character beyond the 16-bit range (a UTF-16
/// surrogate pair), is one character; every control character is one of its own.
std::vector<QStringView> paperCharacters(QStringView text);

/// How many leading characters (paperCharacters) of item fit on the grid's width, counting each
/// at its own pitch (twice as wide when expandido). Every output cuts a text there: a dot-matrix
/// printer would carry the rest over to an extra line and push the rest of the form down.
qsizetype fittingCharacters(const TextItem& item, const PageGrid& grid);

}  // namespace rd
