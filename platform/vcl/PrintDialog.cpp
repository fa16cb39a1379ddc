#include "vcl/PrintDialog.h"

#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

namespace vcl {

PrintDialog::PrintDialog(QObject* owner) : QObject(owner) {}

bool PrintDialog::Execute()
{
    PrintChoice choice;
    choice.printerName = Printer().PrinterName();
    choice.outputFile = Printer().OutputFile();
    choice.copies = Copies < 1 ? 1 : Copies;
    choice.pageRangeAllowed = PageNums;
    choice.minPage = MinPage;
    choice.maxPage = MaxPage;
    choice.pageRange = PageNums && PageRangeChosen;
    choice.fromPage = FromPage;
    choice.toPage = ToPage;
    if (!DialogProvider::instance().ExecutePrintDialog(choice))
        return false;
    Printer().SetPrinterName(choice.printerName);
    Printer().SetJobFile(choice.outputFile);
    Printer().SetCopies(choice.copies);
    Copies = Printer().Copies();
    PageRangeChosen = choice.pageRange;
    if (PageRangeChosen) {
        FromPage = choice.fromPage;
        ToPage = choice.toPage;
    }
    return true;
}

}  // namespace vcl
