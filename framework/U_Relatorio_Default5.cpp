/*
 * Builds the page frame that derived reports fill and hooks its preparation into printing. The
 * constructor adds the header and footer items at fixed places, then lets alignToPageWidth fit
 * those that depend on the page width. Before printing, the report's hook repeats that fit, so a
 * page changed after construction is followed. It and the header band's hook both call readLogo,
 * which does nothing once the logo's tag is set.
 */
#include "framework/U_Relatorio_Default5.h"

#include "framework/U_Preview.h"
#include "host/SharedHelpers.h"
#include "platform/ui/Form.h"

using report::px;

namespace {

// left is in design pixels and converted here; the 150 px width is a start that each caller then
// narrows or widens.
report::Item* footerText(report::Band* band, const char* name, const QString& text, double left) {
    report::Item* item = band->Add(report::ItemKind::Label, QString::fromLatin1(name),
                                   QRectF(px(left), px(8), px(150), px(17)));
    item->Text = text;
    return item;
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() {
    QuickRep.Title = QStringLiteral("Visualização");
    QuickRep.Page.Paper = QSizeF(210, 297);
    QuickRep.Page.Margins = QMarginsF(10, 10, 10, 10);
    QuickRep.PageHeaderOnFirstPage = true;
    QuickRep.PageFooterOnLastPage = true;
    QuickRep.PrintIfEmpty = true;
    const double width = QuickRep.Page.PrintableWidth();

    QRBand2 = QuickRep.AddBand(report::BandKind::PageHeader, QStringLiteral("QRBand2"), px(56));
    QRImage1 = QRBand2->Add(report::ItemKind::Image, QStringLiteral("QRImage1"),
                            QRectF(px(4), px(2), px(145), px(47)));
    QRImage1->StretchPicture = true;
    QRLabel1 = QRBand2->Add(report::ItemKind::Label, QStringLiteral("QRLabel1"),
                            QRectF(0, px(26), width, px(23)));
    QRLabel1->Text = QStringLiteral("Título do Relatório");
    QRLabel1->Font.pointSize = 14;
    QRLabel1->Alignment = Qt::AlignRight;
    QRShape2 = QRBand2->Add(report::ItemKind::Shape, QStringLiteral("QRShape2"),
                            QRectF(0, px(49), width, 0));
    QRShape2->Shape = report::ShapeKind::HorizontalLine;

    QRBand4 = QuickRep.AddBand(report::BandKind::PageFooter, QStringLiteral("QRBand4"), px(33));
    ShapeRodape = QRBand4->Add(report::ItemKind::Shape, QStringLiteral("ShapeRodape"),
                               QRectF(0, px(4), width, 0));
    ShapeRodape->Shape = report::ShapeKind::HorizontalLine;
    QRLabel4 = footerText(QRBand4, "QRLabel4", QStringLiteral(" KORVA - Sistemas Corporativos"), 0);
    QRLabel4->Rect.setWidth(px(300));
    QRLabel5 = footerText(QRBand4, "QRLabel5", QStringLiteral("Emissão:"), 388);
    QRLabel5->Rect.setWidth(px(56));
    QRSysData1 = QRBand4->Add(report::ItemKind::SystemValue, QStringLiteral("QRSysData1"),
                              QRectF(px(446), px(8), px(150), px(17)));
    QRSysData1->System = report::SystemKind::DateTime;
    QRLabel6 = footerText(QRBand4, "QRLabel6", QStringLiteral("Página:"), 624);
    QRLabel6->Rect.setWidth(px(50));
    // Left 0 is provisional: alignToPageWidth moves it to 624 + 50 = 674 px, the right edge of
    // QRLabel6.
    QRSysData2 = QRBand4->Add(report::ItemKind::SystemValue, QStringLiteral("QRSysData2"),
                              QRectF(0, px(8), width, px(17)));
    QRSysData2->System = report::SystemKind::PageNumber;
    QRSysData2->Alignment = Qt::AlignRight;

    // Comes after the last item is created, since it dereferences items of both bands.
    alignToPageWidth();

    LogoLoader = [] { return LogotipoEmpresa(); };
    // Both hooks capture this, which cannot end up pointing at another object's source because the
    // class is not copyable.
    QuickRep.BeforePrint = [this](report::Report&) { QuickRepBeforePrint(); };
    QRBand2->BeforePrint = [this](report::Band&) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::alignToPageWidth() {
    const double width = QuickRep.Page.PrintableWidth();
    QRLabel1->Rect.setWidth(width);
    QRShape2->Rect.setWidth(width);
    ShapeRodape->Rect.setWidth(width);
    // The page number ends at the band's right edge; its box starts after "Página:".
    QRSysData2->Rect.setLeft(QRLabel6->Rect.right());
    QRSysData2->Rect.setRight(width);
}

void TF_Relatorio_Default5::QuickRepBeforePrint() {
    alignToPageWidth();
    readLogo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint() {
    readLogo();
}

void TF_Relatorio_Default5::readLogo() {
    if (!QRImage1->Enabled || QRImage1->Tag != 0) return;
    // Set before the load, so a loader that throws is not called again for the next header. A
    // disabled image returns above with its tag unchanged and can still be read once enabled.
    QRImage1->Tag = 1;
    try {
        std::unique_ptr<QImage> logo = LogoLoader ? LogoLoader() : nullptr;
        // Without a loader or a logo the picture becomes an empty image.
        QRImage1->Picture = logo ? *logo : QImage();
    } catch (...) {
        // A report without the logo is still a report.
    }
}

void TF_Relatorio_Default5::Preview(QObject* owner) {
    // The unique_ptr hands the window to FormDeleter on leaving, also when Execute throws.
    std::unique_ptr<TF_Preview, ui::FormDeleter> preview(ui::CreateForm<TF_Preview>(owner));
    preview->Execute(&QuickRep);
}
