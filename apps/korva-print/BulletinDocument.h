#pragma once
// "bulletin": the slaughter bulletins selected, each printed with its own
// kind of slaughter, in text mode (the continuous form) or drawn whole
// (the graphical reports), one after the other in one document.

#include "apps/korva-print/PrintCommand.h"
#include "platform/report/PageModel.h"

namespace korvaprint {

void writeBulletins(textprint::TextPrinter& printer, const QList<BulletinRef>& bulletins,
                    const Options& options);
void layOutBulletins(report::PageSink& out, const QList<BulletinRef>& bulletins,
                     const Options& options);

}  // namespace korvaprint
