/*
 * Sends documents to CUPS queues in one of two ways, chosen in printToQueue() by the printer
 * family. The graphical family is drawn through a QPrinter that selectQueue() has tied to the
 * queue; the others go as ESC/P bytes through sendRawJob(), which reaches the scheduler by
 * function pointers loaded on first use. Failures leave as Error exceptions.
 */
#include "platform/textprint/CupsQueue.h"

#include "platform/files/SystemLibrary.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/PagePainter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace textprint {

namespace {

// The scheduler's client library, opened with the first raw job: a program
// that never sends one does not load it, nor the TLS, Kerberos and service
// discovery libraries it brings, at its start. Only the types and constants
// of its header are compiled in.
struct CupsClient {
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsCreateJob) cupsCreateJob;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::cupsFinishDocument) cupsFinishDocument;
    decltype(&::cupsCancelJob2) cupsCancelJob2;
};

// A failed load throws out of the lambda and leaves the static unset, so the next job tries again.
const CupsClient& cups() {
    static const CupsClient client = [] {
        files::SystemLibrary library("libcups.so.2");
        CupsClient c{};
        library.resolve(c.cupsLastErrorString, "cupsLastErrorString");
        library.resolve(c.cupsAddOption, "cupsAddOption");
        library.resolve(c.cupsFreeOptions, "cupsFreeOptions");
        library.resolve(c.cupsCreateJob, "cupsCreateJob");
        library.resolve(c.cupsStartDocument, "cupsStartDocument");
        library.resolve(c.cupsWriteRequestData, "cupsWriteRequestData");
        library.resolve(c.cupsFinishDocument, "cupsFinishDocument");
        library.resolve(c.cupsCancelJob2, "cupsCancelJob2");
        if (!library.ok()) throw Error(library.error());
        return c;
    }();
    return client;
}

Error refused(const QString& queue) {
    return Error(QStringLiteral("A fila de impressão %1 recusou o trabalho: %2.")
                     .arg(queue, QString::fromUtf8(cups().cupsLastErrorString())));
}

}  // namespace

int sendRawJob(const QString& queue, const QByteArray& bytes, const QString& title, int copies) {
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle =
        (title.isEmpty() ? QStringLiteral("Boletim de Abate") : title).toUtf8();
    // Zero and negative counts are sent as one copy.
    const QByteArray copiesText = QByteArray::number(std::max(1, copies));
    const CupsClient& c = cups();
    cups_option_t* options = nullptr;
    // Starting from a null list, cupsAddOption() allocates the array and returns its new length,
    // which the calls that create the job and free the options both need.
    int optionCount = c.cupsAddOption("copies", copiesText.constData(), 0, &options);
    const int job = c.cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                    optionCount, options);
    // Freed before the job number is tested, so the throw below does not leak the options.
    c.cupsFreeOptions(optionCount, options);
    if (job == 0) throw refused(queue);
    // HTTP_STATUS_CONTINUE means the scheduler is ready for data. The test stops at the first
    // failure, so no bytes follow a refused start. The 1 marks this document as the job's last.
    if (c.cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                            CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
        c.cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
            HTTP_STATUS_CONTINUE) {
        // The job already exists at this point, so it is cancelled; otherwise it could stay in the
        // queue without its complete document.
        c.cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        c.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        throw refused(queue);
    }
    // The scheduler's answer to the whole document comes only here: data accepted above is not yet
    // a success.
    if (c.cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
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
    // Only Grafico is drawn; Epson, Rima, Hp and Bobina all get the same default ESC/P commands.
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
