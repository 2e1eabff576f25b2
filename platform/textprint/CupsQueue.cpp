/*
 * Sends a document to a CUPS queue in one of two ways, chosen by printerFamily(). The graphical
 * family goes through QPrinter and printDrawn(), the others get the ESC/P byte stream as a raw
 * job. Failures on either way are thrown as Error with a sentence naming the queue.
 */
#include "platform/textprint/CupsQueue.h"

#include "platform/textprint/EscP.h"
#include "platform/textprint/PagePainter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace textprint {

namespace {

Error refused(const QString& queue) {
    return Error(QStringLiteral("A fila de impressão %1 recusou o trabalho: %2.")
                     .arg(queue, QString::fromUtf8(cupsLastErrorString())));
}

}  // namespace

int sendRawJob(const QString& queue, const QByteArray& bytes, const QString& title, int copies) {
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle =
        (title.isEmpty() ? QStringLiteral("Boletim de Abate") : title).toUtf8();
    // A count of zero or less still prints one copy.
    const QByteArray copiesText = QByteArray::number(std::max(1, copies));
    cups_option_t* options = nullptr;
    // cupsAddOption() allocates the list and returns its new length; both are needed to free it,
    // which is done before the result is tested so that a refusal leaks nothing.
    int optionCount = cupsAddOption("copies", copiesText.constData(), 0, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                  optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job == 0) throw refused(queue);
    // Continue is the success status of both calls. The final 1 marks this as the job's last
    // document, so the scheduler need not wait for more.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
            HTTP_STATUS_CONTINUE) {
        // The open request is ended before the cancel goes out on the same connection, and the
        // cancel keeps a half-sent job from staying in the queue.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        throw refused(queue);
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        throw refused(queue);
    return job;
}

void selectQueue(QPrinter& printer, const QString& queue) {
    if (QPrinterInfo::printerInfo(queue).isNull())
        throw Error(QStringLiteral("A impressora %1 não existe.").arg(queue));
    printer.setPrinterName(queue);
    if (!printer.isValid()) throw Error(QStringLiteral("A impressora %1 não existe.").arg(queue));
}

void printToQueue(const Document& document, const QString& queue) {
    // Each way counts copies once: printDrawn() sets them on the printer, while escpBytes()
    // repeats the document. Passing 3 to sendRawJob() as well would print 9.
    if (printerFamily(queue, document.settings) == PrinterFamily::Grafico) {
        QPrinter printer(QPrinter::HighResolution);
        selectQueue(printer, queue);
        printDrawn(document, printer);
        return;
    }
    // The copies are in the byte stream already: a continuous form needs them
    // one after the other.
    sendRawJob(queue, escpBytes(document), document.settings.TitulodoRelatorio, 1);
}

}  // namespace textprint
