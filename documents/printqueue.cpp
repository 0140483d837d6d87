#include "printqueue.h"

#include <QDebug>
#include <QPrinter>
#include <QPrinterInfo>

bool printerTakesJobs(const QPrinter *printer)
{
    if (!printer)
        return false;
    if (printer->outputFormat() != QPrinter::NativeFormat)
        return true;
    // A fresh look at the queue: the one the print dialog showed may be outdated.
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printer->printerName());
    if (queue.isNull()) {
        qWarning() << "the print queue" << printer->printerName() << "is missing";
        return false;
    }
    if (queue.state() == QPrinter::Error || queue.state() == QPrinter::Aborted) {
        qWarning() << "the print queue" << printer->printerName() << "is stopped";
        return false;
    }
    return true;
}
