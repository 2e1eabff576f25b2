// The grid listing: columns built from a grid, the turn to landscape, columns
// left out (golden page models in tests/framework/golden), the logo read once,
// and "&Imprime" of a list window opening the preview with the listing.

#include "entrygrid5_fixture.h"
#include "framework/U_Listagem5.h"
#include "host/ModuleQuery.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Layout.h"
#include "platform/report/Render.h"
#include "platform/report/Viewer.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PreviewSeen.h"

#include <QApplication>

using namespace basetest;
using report::px;

namespace {

// A fixed issue time, so a dump that prints it comes out the same whatever the clock says.
const QDateTime kIssued(QDate(2024, 3, 5), QTime(14, 30, 12));

// Fixture for the listing tests: one open query and a data source over it, which the data grids
// and the view grid of the tests share. The listing takes its columns from the grid handed to
// CriaRelatorio, so a test varies the grid and leaves the query alone.
class ListingReport : public BaseFormsFixture {
protected:
    void SetUp() override {
        BaseFormsFixture::SetUp();
        // DESCRICAO is selected twice, the second time as NOME, which gives the grids a second
        // text field. VALOR is computed to have a number with decimals: ID 1 gives 1000.5 and ID 2
        // gives 2001. ORDER BY keeps the row order fixed, which a comparison with stored pages
        // depends on.
        query = host::moduleQuery(
            QStringList{"SELECT ID_GRUPO_ESPECIE, DESCRICAO, DESCRICAO AS NOME, "
                        "ID_GRUPO_ESPECIE * 1000.5 AS VALOR FROM KORVA_PEC.GRUPO_ESPECIE "
                        "ORDER BY ID_GRUPO_ESPECIE"});
        query->Open();
        source = std::make_unique<db::DataSource>(query.get());
    }
    // A data grid whose columns have these widths in pixels.
    std::unique_ptr<ui::DBGrid> grid(const std::vector<std::pair<QString, int>>& columns) {
        auto g = std::make_unique<ui::DBGrid>();
        g->SetDataSource(source.get());
        // The title is the field name in lower case, so header texts and field names can be told
        // apart in the golden files.
        for (const auto& [field, width] : columns) g->AddColumn(field, field.toLower(), width);
        return g;
    }
    // Sets the issue time and the title before the layout runs, because both go into the pages. It
    // can be called again on the same listing, which lays the report out anew; the logo test
    // relies on that.
    report::Document produce(TF_Listagem5& listing) {
        listing.QuickRep.IssuedAt = kIssued;
        listing.QRLabel1->Text = "Listagem Grupos";
        return report::layout(listing.QuickRep);
    }
    // The verdict rests on the text dump of the whole document. The PNG shows just the first page
    // and is written for a person to look at, without being compared. The document needs at least
    // one page, since front() on an empty list is undefined.
    void expectGolden(const QString& name, const report::Document& doc) {
        report::renderPage(doc.pages.front(), 100)
            .save(testsupport::goldenOutputDir() + '/' + name + ".png");
        testsupport::expectGolden("framework/golden/" + name + ".txt", report::dumpDocument(doc));
    }
    // Declared before source, which holds a raw pointer to it. Members are destroyed in reverse
    // order, so the data source goes while the query still exists.
    std::unique_ptr<db::Query> query;
    std::unique_ptr<db::DataSource> source;
};

// One grid and what the listing should make of it. The name also serves as the name of the golden
// file, so renaming a case means renaming its file.
struct ListingCase {
    const char* name;
    std::vector<std::pair<QString, int>> columns;
    bool landscape;
    int printedColumns;
};

TEST_F(ListingReport, GridColumnsLaidOutAsGoldenPages) {
    // The column widths add up to 400 pixels in the first case, which stays portrait, and to 800
    // in the second, which turns the page. The third asks for 1300 pixels, too much even for
    // landscape, so three of its four columns are printed.
    const ListingCase cases[] = {
        {"listing_fits_portrait",
         {{"ID_GRUPO_ESPECIE", 80}, {"DESCRICAO", 200}, {"VALOR", 120}},
         false,
         3},
        {"listing_turns_landscape",
         {{"ID_GRUPO_ESPECIE", 300}, {"DESCRICAO", 300}, {"VALOR", 200}},
         true,
         3},
        {"listing_leaves_column_out",
         {{"DESCRICAO", 500}, {"NOME", 400}, {"VALOR", 300}, {"ID_GRUPO_ESPECIE", 100}},
         true,
         3},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = grid(c.columns);
        TF_Listagem5 listing;
        // Returns an image that is itself null, so the golden pages don't depend on a logo being
        // available.
        listing.LogoLoader = [] { return std::make_unique<QImage>(); };
        listing.CriaRelatorio(g.get());
        EXPECT_EQ(listing.Landscape(), c.landscape);
        EXPECT_EQ(int(listing.DetailBand1->Items.size()), c.printedColumns);
        // A column left out has to be missing from both bands, or the titles would no longer stand
        // over their values.
        EXPECT_EQ(listing.ColumnHeaderBand1->Items.size(), listing.DetailBand1->Items.size());
        expectGolden(c.name, produce(listing));
    }
}

TEST_F(ListingReport, LandscapeMovesTheRightHandFooterTexts) {
    // Two columns of 900 pixels together are enough to turn the page.
    auto g = grid({{"DESCRICAO", 500}, {"NOME", 400}});
    TF_Listagem5 listing;
    // Both positions are read before CriaRelatorio, which moves the texts when the page turns. The
    // checks below compare the shift, not absolute places, so moving a text in the form's design
    // doesn't break them.
    const double issued = listing.QRSysData1->Rect.left();
    const double page = listing.QRLabel6->Rect.left();
    listing.CriaRelatorio(g.get());
    ASSERT_TRUE(listing.Landscape());
    EXPECT_NEAR(listing.QRSysData1->Rect.left() - issued, px(328), 1e-9);
    EXPECT_NEAR(listing.QRLabel6->Rect.left() - page, px(328), 1e-9);
    EXPECT_NEAR(listing.QuickRep.Page.PrintableWidth(), 277, 1e-9);
    // The second column starts 10 pixels after the first.
    EXPECT_NEAR(listing.DetailBand1->Items[1]->Rect.left(), px(1 + 500 + 10), 1e-9);
}

TEST_F(ListingReport, AlignmentAndColumnsFollowTheKindOfGrid) {
    auto g = grid({{"DESCRICAO", 100}, {"VALOR", 100}});
    // With a data grid the alignment follows the type of the field: DESCRICAO goes left and VALOR
    // goes right.
    TF_Listagem5 fromGrid;
    fromGrid.CriaRelatorio(g.get());
    EXPECT_EQ(fromGrid.DetailBand1->Items[0]->Alignment, Qt::AlignLeft);   // text
    EXPECT_EQ(fromGrid.DetailBand1->Items[1]->Alignment, Qt::AlignRight);  // number

    ui::ViewGrid view;
    view.SetDataSource(source.get());
    view.AddColumn("ColDescricao", "Descrição", "DESCRICAO", 100);
    view.AddColumn("ColValor", "Valor", "VALOR", 100);
    view.AddColumn("ColNome", "Nome", "NOME", 100);
    // Hides NOME after all three columns were added. The same grid then gives three columns as a
    // Table and two as Banded, so ViewKind decides whether hidden columns count.
    view.View()->setColumnHidden(2, true);
    TF_Listagem5 table;
    table.CriaRelatorio(&view, TF_Listagem5::ViewKind::Table);
    ASSERT_EQ(table.DetailBand1->Items.size(), 3u);                     // hidden columns too
    EXPECT_EQ(table.DetailBand1->Items[0]->Alignment, Qt::AlignRight);  // text, right in a view
    EXPECT_EQ(table.ColumnHeaderBand1->Items[0]->Text, "Descrição");
    TF_Listagem5 banded;
    banded.CriaRelatorio(&view, TF_Listagem5::ViewKind::Banded);
    EXPECT_EQ(banded.DetailBand1->Items.size(), 2u);  // visible columns only
}

TEST_F(ListingReport, WithoutADataSetTheListingHasNoColumnsAndStillPrints) {
    ui::DBGrid empty;
    TF_Listagem5 listing;
    // Here the pointer itself is null, unlike the empty image of the golden cases; the layout has
    // to cope with both.
    listing.LogoLoader = [] { return std::unique_ptr<QImage>(); };
    listing.CriaRelatorio(&empty);
    EXPECT_TRUE(listing.DetailBand1->Items.empty());
    EXPECT_EQ(produce(listing).PageCount(), 1);
}

TEST_F(ListingReport, TheLogoIsReadOncePerReportAndAFailureIsIgnored) {
    // Adds the IDs 100 to 159, enough rows to need more than one page; on a single page, a logo
    // read once per page would go unnoticed.
    for (int i = 0; i < 60; ++i)
        exec(QString("INSERT INTO KORVA_PEC.GRUPO_ESPECIE VALUES (%1, 'GRUPO %1')").arg(100 + i));
    // The query was opened in SetUp, before the inserts, so it is run again to bring in the new
    // rows.
    query->Close();
    query->Open();
    auto g = grid({{"DESCRICAO", 200}});
    int reads = 0;
    TF_Listagem5 listing;
    // Counts its calls in reads. Several pages and a second layout of the same listing must leave
    // the count at 1.
    listing.LogoLoader = [&] {
        ++reads;
        auto logo = std::make_unique<QImage>(20, 10, QImage::Format_RGB32);
        logo->fill(Qt::blue);
        return logo;
    };
    listing.CriaRelatorio(g.get());
    const report::Document doc = produce(listing);
    ASSERT_GT(doc.PageCount(), 1);
    produce(listing);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(listing.QRImage1->Picture.isNull());

    TF_Listagem5 failing;
    // The exception must not leave the layout: the pages are still produced and the picture stays
    // null.
    failing.LogoLoader = []() -> std::unique_ptr<QImage> {
        throw std::runtime_error("sem logotipo");
    };
    failing.CriaRelatorio(g.get());
    EXPECT_GT(produce(failing).PageCount(), 1);
    EXPECT_TRUE(failing.QRImage1->Picture.isNull());
}

// A list window whose "&Imprime" runs the base's listing.
class PrintingListWindow : public TestListWindow {
protected:
    // Names the TF_EntryGrid5 version explicitly, so the call goes past whatever TestListWindow
    // does in its own PrintListing.
    void PrintListing() override { TF_EntryGrid5::PrintListing(); }
};

TEST_F(ListingReport, ImprimeOfAListWindowPreviewsItsGridAsAListing) {
    FormPtr<PrintingListWindow> window(ui::CreateForm<PrintingListWindow>());
    window->Grid = window->body.DBGrid1;
    window->Show();
    ASSERT_TRUE(testsupport::activateWindow(window.get()));
    QApplication::processEvents();
    ASSERT_TRUE(window->B_Print->isEnabled());

    testsupport::PreviewSeen seen;
    // Must be set up before the click: the results are checked right after Click returns, so the
    // preview has to be read while it is on screen.
    testsupport::readPreviewWhenShown(seen, window.get());
    window->B_Print->Click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(seen.caption, "Visualização");
    EXPECT_EQ(seen.pages, 1);
    EXPECT_TRUE(seen.text.contains("Listagem Grupos de Espécie")) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains("AVES"));
    EXPECT_TRUE(seen.text.contains("CAPRINOS"));
}

}  // namespace
