#pragma once
// Printer queues of the system's print scheduler (CUPS).

#include "platform/textprint/TextPrinter.h"
#include "platform/textprint/TextprintExport.h"

#include <QByteArray>

class QPrinter;

namespace textprint {

// Sends bytes as one raw job (no filter touches them) to a queue of the
// scheduler the system is configured for. Error naming the queue and the
// scheduler's reason when it refuses. Returns the job's number.
KORVA_TEXTPRINT_EXPORT int sendRawJob(const QString& queue, const QByteArray& bytes,
                                      const QString& title, int copies = 1);

// Points `printer` at the system's queue of that name. Error when there is
// no such queue: the print system would otherwise send the pages to some
// other printer.
KORVA_TEXTPRINT_EXPORT void selectQueue(QPrinter& printer, const QString& queue);

// The document to a queue: drawn pages when the queue's name selects the
// graphical family, the ESC/P bytes as a raw job otherwise.
KORVA_TEXTPRINT_EXPORT void printToQueue(const Document& document, const QString& queue);

}  // namespace textprint
