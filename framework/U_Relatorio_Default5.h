#pragma once
// TF_Relatorio_Default5: the house page frame of banded reports. An A4 page,
// 10 mm margins, Arial 10; a page header with the company's logo and the
// report title, a page footer with the product's name, the date and time of
// issue and the page number; header on the first page and footer on the last
// too; produced also without rows. Never printed by itself: listings derive
// from it. Positions are designed in pixels at 96 dpi (report::px).
//
// The company logo is read once per report object (QRImage1's tag marks it
// read); a failure leaves it empty.

#include "platform/report/Report.h"

#include <QImage>
#include <functional>
#include <memory>

class QObject;

class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    report::Report QuickRep;  // title "Visualização"

    report::Band* QRBand2 = nullptr;      // page header, 56
    report::Item* QRImage1 = nullptr;     // company logo, 145 x 47, stretched
    report::Item* QRLabel1 = nullptr;     // report title, Arial 14, right edge, top 26
    report::Item* QRShape2 = nullptr;     // line at top 49
    report::Band* QRBand4 = nullptr;      // page footer, 33
    report::Item* ShapeRodape = nullptr;  // line at top 4
    report::Item* QRLabel4 = nullptr;     // " KORVA - Sistemas Corporativos"
    report::Item* QRLabel5 = nullptr;     // "Emissão:"
    report::Item* QRSysData1 = nullptr;   // date and time of issue
    report::Item* QRLabel6 = nullptr;     // "Página:"
    report::Item* QRSysData2 = nullptr;   // page number, right edge

    // Reads the company logo; replaced in tests. Default: the current
    // company's logo from the database.
    std::function<std::unique_ptr<QImage>()> LogoLoader;

    // Shows the report in the preview window (TF_Preview) owned by `owner`;
    // returns when the user closes it.
    void Preview(QObject* owner);

    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

protected:
    // Keeps the items that hang on the band's right edge there (after a turn
    // to landscape, for instance).
    void alignToPageWidth();

private:
    void readLogo();
};
