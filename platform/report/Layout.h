#pragma once
// Lays a report out into pages (PageModel.h).
//
// Order on a page: page header (not on the first page when the report says
// so), the title on the first page, the column header, then group headers,
// detail bands per row, group footers and the summary as they come; the page
// footer sits at the bottom of the printable area. A band that does not fit
// in the room left goes to the next page; a band that stretches (memos,
// subreports) breaks between its lines when it is taller than the room left,
// unless it keeps together; a text that starts above the break stays whole
// on the page it starts on. A section of lines (a subreport with a heading)
// never breaks between its heading and its first line, and when its lines
// continue on the next page its heading is printed again above them, with
// the rules and boxes that ran through it. The page count is filled in after
// the last page.
//
// Band events (BeforePrint, AfterPrint, a variable's OnCalc) run while the
// band is laid out and may change the report's items; the layout never
// changes anything else in the report.

#include "platform/report/PageModel.h"
#include "platform/report/ReportExport.h"

#include <functional>

namespace report {

// `progress`, when given, hears the number of pages finished so far.
KORVA_REPORT_EXPORT Document layout(Report& report,
                                    const std::function<void(int pages)>& progress = {});

}  // namespace report
