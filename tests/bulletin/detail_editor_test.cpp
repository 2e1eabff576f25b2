// The bulletin detail editor opened from the list window: the cattle
// movement it works out when it shows, the recalculation as the clerk types,
// saving, closing, a failing save, the read-only mode, and the certificates
// kept through its two certificate editors.

#include "detail_fixture.h"

#include "bulletin/U_BoletimAbateCertificadoII.h"
#include "bulletin/U_BoletimAbateCertificadoIV.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/ui/Components.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MenuItem.h"

#include <QApplication>
#include <QTest>

namespace {

using testsupport::whenReady;

// ---- the showing steps ----

struct ShowingCase {
    const char* name;
    int daysBack;         // the bulletin's day
    const char* kind;     // of the bulletin opened
    int abate;            // the list's "Abate" choice
    const char* counted;  // the kind of purchases the figures count
    // Prepares the database for the bulletin (numbered n in year ANO).
    std::function<void(DetailEditorTest&, const StoredBulletin&)> prepare;
    const char* previousNumber;  // after "Saldo do Boletim Anterior"
    const char* carriedInText;   // "Quantidade (A)"
    double carriedIn;            // A as C counts it
    bool grouped;                // figures of the bulletin's group only
};

void PrintTo(const ShowingCase& c, std::ostream* os) {
    *os << c.name;
}

// The latest bulletin of company 1 before b's day, of b's species group and
// of `kind`: ID_BOLETIM_ABATE, NUMERO (an empty list when there is none).
QVariantList predecessor(DetailEditorTest& t, const StoredBulletin& b, const char* kind) {
    const auto rows = t.select(
        "SELECT ID_BOLETIM_ABATE, NUMERO FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 "
        "AND ID_GRUPO_ESPECIE = :G AND NVL(TIPO_ABATE, 'P') = :K AND DATA < :D "
        "ORDER BY DATA DESC",
        {{"G", b.group}, {"K", QString::fromLatin1(kind)}, {"D", QDateTime(b.day, QTime(0, 0))}});
    return rows.empty() ? QVariantList() : rows.front();
}

void setBalanceOf(DetailEditorTest& t, const QVariantList& bulletin, const QVariant& balance) {
    ASSERT_FALSE(bulletin.isEmpty());
    t.execute(
        "UPDATE KORVA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = :S WHERE ID_BOLETIM_ABATE = "
        ":I",
        {{"S", balance}, {"I", bulletin.at(0)}});
}

class ShowingSteps : public DetailEditorTest, public ::testing::WithParamInterface<ShowingCase> {};

// The previous bulletin is the latest earlier one of the same company,
// species group and kind, across year ends; the figures count the
// bulletin's own kind and recorded grouping, whatever the list shows.
const ShowingCase kShowingCases[] = {
    {"PreviousOfTheSameGroupAndKind", 1, "P", 0, "P",
     [](DetailEditorTest& t, const StoredBulletin& b) {
         setBalanceOf(t, predecessor(t, b, "P"), 37.0);
         // Nearer in number, but of another kind or company: never read.
         setBalanceOf(t, predecessor(t, b, "T"), 500.0);
         t.execute(
             "UPDATE KORVA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = 500 WHERE "
             "CODIGO_EMPRESA = 2");
         t.execute(
             "UPDATE KORVA_PEC.BOLETIM_ABATE SET QTDE_SAIDA_EMPE = 3, QUANTIDADE_SAIDA1 = 2, "
             "QUANTIDADE_SAIDA2 = 1 WHERE ID_BOLETIM_ABATE = :I",
             {{"I", b.id}});
     },
     "", "37", 37, true},
    {"PreviousBalanceNull", 1, "P", 0, "P",
     [](DetailEditorTest& t, const StoredBulletin& b) {
         setBalanceOf(t, predecessor(t, b, "P"), QVariant());
         setBalanceOf(t, predecessor(t, b, "T"), 500.0);
     },
     "", "-", 0, true},
    {"FirstOfItsGroupAndKind", 1, "P", 0, "P",
     [](DetailEditorTest& t, const StoredBulletin& b) {
         for (QVariantList p = predecessor(t, b, "P"); !p.isEmpty(); p = predecessor(t, b, "P"))
             for (const char* table : {"REL_BOLETIM_ABATE", "BOLETIM_ABATE_CERTIFICADO",
                                       "REL_DEMONSTRATIVO_ICMS", "BOLETIM_ABATE"})
                 t.execute(QStringLiteral("DELETE FROM KORVA_PEC.%1 WHERE ID_BOLETIM_ABATE = :I")
                               .arg(QLatin1String(table)),
                           {{"I", p.at(0)}});
         setBalanceOf(t, predecessor(t, b, "T"), 44.0);
     },
     "-", "0", 0, true},
    {"PreviousOverTheYearsEnd", 1, "P", 0, "P",
     [](DetailEditorTest& t, const StoredBulletin& b) {
         // December's last bulletin of the year before, numbered in that year.
         const QVariantList p = predecessor(t, b, "P");
         t.execute(
             "UPDATE KORVA_PEC.BOLETIM_ABATE SET ANO = :A, NUMERO = 365, "
             "SALDO_PROXIMO_BOLETIM = 21 WHERE ID_BOLETIM_ABATE = :I",
             {{"A", b.ano - 1}, {"I", p.value(0)}});
     },
     "365", "21", 21, true},
    {"GroupingOffCountsEveryGroup", 1, "P", 0, "P",
     [](DetailEditorTest& t, const StoredBulletin& b) {
         t.execute(
             "UPDATE KORVA_PEC.BOLETIM_ABATE SET AGRUPADO_GRUPO_ESPECIE = 0 WHERE "
             "ID_BOLETIM_ABATE = :I",
             {{"I", b.id}});
         setBalanceOf(t, predecessor(t, b, "P"), QVariant());
     },
     "", "-", 0, false},
    // The demo's first bulletin of slaughter for another owner: nothing
    // carried in, whatever the own-slaughter bulletins before it carry.
    {"TodosCountsThirdPartySlaughter", 2, "T", 2, "T",
     [](DetailEditorTest& t, const StoredBulletin& b) {
         ASSERT_TRUE(predecessor(t, b, "T").isEmpty());
         setBalanceOf(t, predecessor(t, b, "P"), 5.0);
     },
     "-", "0", 0, true},
    // An own-slaughter bulletin listed under "Todos" counts its own kind.
    {"AnOwnBulletinUnderTodosCountsOwnSlaughter", 1, "P", 2, "P",
     [](DetailEditorTest& t, const StoredBulletin& b) {
         setBalanceOf(t, predecessor(t, b, "P"), 8.0);
     },
     "", "8", 8, true},
};

TEST_P(ShowingSteps, WorkOutTheCattleMovement) {
    const ShowingCase& c = GetParam();
    const StoredBulletin b = bulletinOf(c.daysBack, c.kind);
    ASSERT_GT(b.id, 0);
    c.prepare(*this, b);
    listAt(b, c.abate);
    ASSERT_EQ(window->perSpeciesGroup(), c.grouped ? 1.0 : 0.0);

    const QVariant group = c.grouped ? QVariant(b.group) : QVariant();
    const Entries entries = entriesOf(b.day, c.counted, group);
    const double slaughtered = slaughteredOn(b.day, c.counted, b.group, c.grouped);
    // The demo's day has purchases of that kind, so the figures tell kinds
    // and groups apart.
    ASSERT_GT(entries.total, 0);
    ASSERT_GT(slaughtered, 0);
    if (!c.grouped) {
        ASSERT_GT(entries.total, entriesOf(b.day, c.counted, b.group).total);
    }
    const QString other = QString::fromLatin1(c.counted) == "P" ? "T" : "P";
    ASSERT_NE(entries.total, entriesOf(b.day, other, group).total);

    const QVariantList row = storedRow(b.id);
    const double exits = row.at(kBalance + 1).toDouble() + row.at(kBalance + 3).toDouble() +
                         row.at(kBalance + 5).toDouble();
    const double c_ = entries.total + c.carriedIn;
    const double d = slaughtered + exits;
    const QVariantList before = predecessor(*this, b, c.kind);
    const QString previous = *c.previousNumber ? QString::fromLatin1(c.previousNumber)
                                               : headsText(before.value(1).toDouble());
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        EXPECT_EQ(e.Caption(), QStringLiteral("Detalhes Boletim Abate"));
        EXPECT_EQ(e.lblSaldoAnterior->text(), previous);
        EXPECT_EQ(e.lblQuantidadeAnterior->text(), QString::fromLatin1(c.carriedInText));
        EXPECT_EQ(e.lblEntradaMesmaUF->text(), headsText(entries.inState));
        EXPECT_EQ(e.lblEntradaOutrasUF->text(), headsText(entries.total - entries.inState));
        EXPECT_EQ(e.lblEntradaSoma->text(), headsText(entries.total));
        EXPECT_EQ(e.lblEntradaSubtotal->text(), headsText(c_));
        EXPECT_EQ(e.lblSaidaAbates->text(), headsText(slaughtered));
        EXPECT_EQ(e.lblSaidasSoma->text(), headsText(d));
        EXPECT_EQ(e.QtdeAbatida, slaughtered);
        EXPECT_EQ(e.SubtotalEntradas, c_);
        EXPECT_EQ(window->MainTable->FieldByName("SALDO_PROXIMO_BOLETIM").AsFloat(), c_ - d);
        EXPECT_EQ(e.DBText1->text(), headsText(c_ - d));
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowingSteps, ::testing::ValuesIn(kShowingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The editor opens with the focus in its first control, the list of used
// credits, and its figures worked out.
TEST_F(DetailEditorTest, OpensWithTheFocusInTheFirstCertificateList) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        EXPECT_EQ(e.focusWidget(), e.DBGrid1.get());
        EXPECT_NE(e.lblEntradaSoma->text(), QStringLiteral("-"));
    });
}

// Widths the clerk dragged in a certificate list come back the next time
// the list window opens, as the list's own do: the list window keeps the
// widths of the grids under it.
TEST_F(DetailEditorTest, DraggedCertificateColumnWidthsComeBackNextTime) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    int dragged = 0;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        const int fitted = e.DBGrid2->columnWidth(0);
        dragTitleEdge(e.DBGrid2, 0, 40);
        dragged = e.DBGrid2->columnWidth(0);
        EXPECT_GT(dragged, fitted + 20);
        e.B_Sair->Click();
    });
    window->Close();

    show();
    listAt(b);
    withEditor([&](TF_BoletimAbateDetalhe& e) { EXPECT_EQ(e.DBGrid2->columnWidth(0), dragged); });
}

// ---- typing, saving, closing ----

TEST_F(DetailEditorTest, TypingSaidasEmPeAndTabbingAwayUpdatesDAndTheBalance) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        const double before = window->MainTable->FieldByName("SALDO_PROXIMO_BOLETIM").AsFloat();
        const double d = e.lblSaidasSoma->text().toDouble();
        typeInto(&e, e.DBEdit1, QStringLiteral("7"));
        QTest::keyClick(e.DBEdit1, Qt::Key_Tab);
        EXPECT_TRUE(e.DBEdit2->hasFocus());
        EXPECT_EQ(e.lblSaidasSoma->text(), headsText(d + 7));
        EXPECT_EQ(e.SubtotalSaidas, d + 7);
        EXPECT_EQ(window->MainTable->FieldByName("SALDO_PROXIMO_BOLETIM").AsFloat(), before - 7);
        EXPECT_EQ(e.DBText1->text(), headsText(before - 7));
        // The description boxes do not recalculate; the Enter key moves on too.
        typeInto(&e, e.DBEdit3, QStringLiteral("2"));
        QTest::keyClick(e.DBEdit3, Qt::Key_Return);
        EXPECT_TRUE(e.DBEdit4->hasFocus());
        EXPECT_EQ(e.lblSaidasSoma->text(), headsText(d + 9));
    });
}

// More heads out than in: the editor says so under the balance, and the
// bulletin is saved all the same with its negative balance.
TEST_F(DetailEditorTest, ANegativeBalanceIsSaidAndSaved) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    ui::MessageBoxScript script;
    double balance = 0;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        EXPECT_FALSE(e.lblSaldoRecalculado->isVisibleTo(&e));
        const double tooMany = e.shownMovement.C() - e.shownMovement.D() + 5;
        typeInto(&e, e.DBEdit1, QString::number(tooMany));
        QTest::keyClick(e.DBEdit1, Qt::Key_Tab);
        balance = e.shownMovement.E();
        ASSERT_EQ(balance, -5);
        EXPECT_TRUE(e.lblSaldoRecalculado->isVisibleTo(&e));
        EXPECT_EQ(e.lblSaldoRecalculado->text(),
                  QStringLiteral("Saldo negativo (%1): as saídas passam das entradas; confira as "
                                 "quantidades.")
                      .arg(headsText(-5)));
        e.B_Grava->Click();
    });
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    EXPECT_EQ(storedRow(b.id).at(kBalance).toDouble(), balance);
}

// A number the field refuses ("x1" in "Saídas em Pé"): leaving the box or
// saving tells it once, the focus comes back to the box with the text kept
// for correction, and nothing is written.
TEST_F(DetailEditorTest, ARefusedNumberIsToldOnceAndKeepsTheFocus) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    const QVariantList before = storedRow(b.id);
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        const struct {
            const char* name;
            std::function<void()> act;
        } ways[] = {
            {"Tab", [&] { QTest::keyClick(e.DBEdit1, Qt::Key_Tab); }},
            {"Enter", [&] { QTest::keyClick(e.DBEdit1, Qt::Key_Return); }},
            {"Grava", [&] { e.B_Grava->Click(); }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.name);
            typeInto(&e, e.DBEdit1, QStringLiteral("x1"));
            ui::MessageBoxScript script;
            way.act();
            QCoreApplication::processEvents();
            EXPECT_EQ(script.shown().size(), 1u) << script.texts().join('\n').toStdString();
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(e.focusWidget(), e.DBEdit1);
            EXPECT_EQ(e.DBEdit1->Text(), QStringLiteral("x1"));
        }
    });
    EXPECT_EQ(storedRow(b.id), before);
}

TEST_F(DetailEditorTest, SaveWritesTheFiveEditableColumnsAndTheBalanceOnly) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    const auto otherBulletins = [&] {
        return suite.connection().select(
            "SELECT * FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE <> :I ORDER BY 1",
            {{"I", b.id}});
    };
    const auto othersBefore = otherBulletins();
    const QVariantList before = storedRow(b.id);
    ui::MessageBoxScript script;
    double balance = 0;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        const double d = e.lblSaidasSoma->text().toDouble();
        typeInto(&e, e.DBEdit1, QStringLiteral("7"));
        typeInto(&e, e.DBEdit2, QStringLiteral("morte na pocilga"));
        typeInto(&e, e.DBEdit3, QStringLiteral("2"));
        typeInto(&e, e.DBEdit4, QStringLiteral("d"));
        e.DBEdit4->SetText(QString::fromUtf8("doação"));  // accents, as typed
        typeInto(&e, e.DBEdit5, QStringLiteral("1"));
        // "&Grava" with the focus still in the last box: its exit runs first.
        balance = e.SubtotalEntradas - (d + 10);
        e.B_Grava->Click();
    });
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    const QVariantList after = storedRow(b.id);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.mid(0, kBalance), before.mid(0, kBalance)) << "columns the editor never writes";
    const QVariantList written = {
        balance, 7.0, QStringLiteral("MORTE NA POCILGA"), 2.0, QString::fromUtf8("DOAÇÃO"), 1.0};
    for (int i = 0; i < written.size(); ++i) {
        EXPECT_EQ(after.at(kBalance + i).toString(), written.at(i).toString()) << "column " << i;
    }
    EXPECT_EQ(otherBulletins(), othersBefore);

    // Opened again: the stored figures, and nothing to ask on closing.
    listAt(b);
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        EXPECT_EQ(e.DBEdit1->Text(), QStringLiteral("7"));
        EXPECT_EQ(e.DBText1->text(), headsText(balance));
        e.B_Sair->Click();
    });
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(DetailEditorTest, ClosingWithChangesAsksAndNoLeavesTheDatabaseUntouched) {
    const StoredBulletin b = bulletinOf(1, "P");
    struct Case {
        const char* name;
        bool type;
    } cases[] = {{"typed a quantity", true},
                 {"only the recomputed balance differs from the stored one", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listAt(b);
        const QVariantList before = storedRow(b.id);
        ASSERT_TRUE(before.at(kBalance).isNull()) << "the demo stores no balance";
        ui::MessageBoxScript script{ui::mrNo};
        withEditor([&](TF_BoletimAbateDetalhe& e) {
            if (c.type) typeInto(&e, e.DBEdit1, QStringLiteral("5"));
            e.B_Sair->Click();
        });
        // Only what the clerk typed is asked about; a balance worked out
        // anew is not.
        if (c.type) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].text,
                      QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        } else {
            EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
        }
        EXPECT_EQ(storedRow(b.id), before);
        EXPECT_EQ(window->MainTable->State(), db::DataSetState::Browse);
        EXPECT_TRUE(window->MainTable->FieldByName("QTDE_SAIDA_EMPE").IsNull());
        EXPECT_TRUE(window->MainTable->FieldByName("SALDO_PROXIMO_BOLETIM").IsNull());
    }
}

// The question on closing with changes speaks the editor's language, its
// buttons included.
TEST_F(DetailEditorTest, TheSaveQuestionsButtonsFollowTheWindowsLanguage) {
    const StoredBulletin b = bulletinOf(1, "P");
    const struct {
        int language;
        const char* question;
        QStringList buttons;
    } cases[] = {
        {2, "Desea gravar el registro?", {"&Sí", "&No", "Cancelar"}},
        {3, "Do you save record?", {"&Yes", "&No", "Cancel"}},
        {1, "Dados alterados. Deseja gravar o registro?", {"&Sim", "&Não", "Cancelar"}},
    };
    ui::LangDispatcher languages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        listAt(b);
        for (ui::LangComponent* t : window->findChildren<ui::LangComponent*>())
            t->SetDispatcher(&languages);
        languages.SetActiveLanguage(c.language);
        ui::MessageBoxScript script{ui::mrNo};
        withEditor([&](TF_BoletimAbateDetalhe& e) {
            typeInto(&e, e.DBEdit1, QStringLiteral("5"));
            e.B_Sair->Click();
        });
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(script.shown()[0].buttonTexts, c.buttons);
    }
}

// A stored balance the day's data no longer give: both figures are said
// under the balance, closing asks nothing and keeps the stored one, and a
// save stores the one worked out.
TEST_F(DetailEditorTest, ABalanceWorkedOutAnewIsExplainedNotAskedAbout) {
    const StoredBulletin b = bulletinOf(1, "P");
    execute(
        "UPDATE KORVA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = 999 WHERE "
        "ID_BOLETIM_ABATE = :I",
        {{"I", b.id}});
    listAt(b);
    double worked = 0;
    ui::MessageBoxScript script;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        worked = e.shownMovement.E();
        ASSERT_NE(worked, 999);
        EXPECT_TRUE(e.lblSaldoRecalculado->isVisibleTo(&e));
        EXPECT_EQ(e.lblSaldoRecalculado->text(),
                  QStringLiteral("O saldo gravado era 999; com os dados atuais do dia ele é %1. "
                                 "Grave para atualizá-lo.")
                      .arg(headsText(worked)));
        e.B_Sair->Click();
    });
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    EXPECT_EQ(storedRow(b.id).at(kBalance).toDouble(), 999);
    listAt(b);
    withEditor([&](TF_BoletimAbateDetalhe& e) { e.B_Grava->Click(); });
    EXPECT_EQ(storedRow(b.id).at(kBalance).toDouble(), worked);
    listAt(b);
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        EXPECT_FALSE(e.lblSaldoRecalculado->isVisibleTo(&e));
        e.B_Sair->Click();
    });
}

TEST_F(DetailEditorTest, AFailingSaveRollsBackAndKeepsTheTypedValues) {
    const StoredBulletin b = bulletinOf(1, "P");
    // The database refuses more than 1000 heads leaving alive (a trigger in
    // each engine's own language).
    if (testsupport::ScratchDatabase::onServer()) {
        suite.scratch().runOnServer(
            "CREATE FUNCTION KORVA_PEC.TESTE_LIMITE() RETURNS TRIGGER LANGUAGE plpgsql AS $$ "
            "BEGIN IF NEW.QTDE_SAIDA_EMPE > 1000 THEN "
            "RAISE EXCEPTION 'Saídas em pé acima do limite'; END IF; RETURN NEW; END $$");
        suite.scratch().runOnServer(
            "CREATE TRIGGER TR_TESTE_LIMITE BEFORE UPDATE ON KORVA_PEC.BOLETIM_ABATE "
            "FOR EACH ROW EXECUTE FUNCTION KORVA_PEC.TESTE_LIMITE()");
    } else {
        static_cast<db::sqlite::SqliteBackend&>(suite.connection().backend())
            .exec(
                "CREATE TRIGGER KORVA_PEC.TR_TESTE_LIMITE BEFORE UPDATE ON BOLETIM_ABATE "
                "WHEN NEW.QTDE_SAIDA_EMPE > 1000 "
                "BEGIN SELECT RAISE(ABORT, 'Saídas em pé acima do limite'); END");
    }
    listAt(b);
    const QVariantList before = storedRow(b.id);
    ui::MessageBoxScript script{ui::mrOk, ui::mrNo};
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        typeInto(&e, e.DBEdit1, QStringLiteral("2000"));
        e.B_Grava->Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(
            script.shown()[0].text.contains(QString::fromUtf8("Saídas em pé acima do limite")))
            << script.shown()[0].text.toStdString();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(window->MainTable->State(), db::DataSetState::Edit);
        EXPECT_EQ(window->MainTable->FieldByName("QTDE_SAIDA_EMPE").AsFloat(), 2000);
        EXPECT_EQ(e.DBEdit1->Text(), QStringLiteral("2000"));
        EXPECT_FALSE(suite.connection().backend().inTransaction());
        EXPECT_EQ(storedRow(b.id), before);
        e.B_Sair->Click();  // the question: No
    });
    EXPECT_EQ(storedRow(b.id), before);
    EXPECT_FALSE(window->MainTable->UpdatesPending());
}

// ---- certificates ----

class CertificateTest : public DetailEditorTest {
public:
    double count(const QString& where, const QVariantMap& params = {}) {
        return suite.connection()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO WHERE " + where,
                    params)
            .toDouble();
    }
};

TEST_F(CertificateTest, AddChangeAndDeleteThroughBothEditors) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    const QVariantMap ofBulletin{{"I", b.id}};
    ui::MessageBoxScript script;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        // A new II certificate: "SP" shown and recorded, the number in capitals.
        inCertificateEditor(e.F_BoletimAbateCertificadoII, [&](TCF_BoletimAbateCertificado& c) {
            EXPECT_EQ(c.Caption(), QStringLiteral("Crédito a Utilizar (II)"));
            EXPECT_EQ(c.DBComboBox1->Items(), QStringList{"SP"});
            EXPECT_EQ(c.DBComboBox1->Text(), QStringLiteral("SP"));
            typeInto(&c, c.DBEdit1, QStringLiteral("ab-123"));
            typeInto(&c, c.DBEdit3, QStringLiteral("150,50"));
            c.B_Grava->Click();
        });
        e.SpeedButton4->Click();
        EXPECT_EQ(count("ID_BOLETIM_ABATE = :I AND TIPO = 1 AND NUMERO_CERTIFICADO = 'AB-123' "
                        "AND UF = 'SP' AND VALOR_CREDITO = 150.5",
                        ofBulletin),
                  1);
        EXPECT_EQ(e.Q_CertificadoII->RecordCount(), 1);

        // A new IV certificate: no state until one is chosen.
        inCertificateEditor(e.F_BoletimAbateCertificadoIV, [&](TCF_BoletimAbateCertificado& c) {
            EXPECT_EQ(c.Caption(), QStringLiteral("Crédito a Utilizar na Conta Gráfica (IV)"));
            EXPECT_EQ(c.DBComboBox1->Items().size(), 26);
            EXPECT_FALSE(c.DBComboBox1->Items().contains("SP"));
            EXPECT_EQ(c.DBComboBox1->Items().first(), QStringLiteral("AC"));
            EXPECT_EQ(c.DBComboBox1->Text(), QString());
            typeInto(&c, c.DBEdit1, QStringLiteral("iv-9"));
            c.DBComboBox1->SetItemIndex(c.DBComboBox1->Items().indexOf("MS"));
            typeInto(&c, c.DBEdit3, QStringLiteral("80"));
            c.B_Grava->Click();
        });
        e.SpeedButton2->Click();
        EXPECT_EQ(count("ID_BOLETIM_ABATE = :I AND TIPO = 0 AND NUMERO_CERTIFICADO = 'IV-9' "
                        "AND UF = 'MS' AND VALOR_CREDITO = 80",
                        ofBulletin),
                  1);

        // Changing the II certificate.
        inCertificateEditor(e.F_BoletimAbateCertificadoII, [&](TCF_BoletimAbateCertificado& c) {
            EXPECT_EQ(c.DBEdit1->Text(), QStringLiteral("AB-123"));
            typeInto(&c, c.DBEdit3, QStringLiteral("99"));
            c.B_Grava->Click();
        });
        e.SpeedButton5->Click();
        EXPECT_EQ(count("TIPO = 1 AND NUMERO_CERTIFICADO = 'AB-123' AND VALOR_CREDITO = 99"), 1);

        // Deleting the IV certificate: declined, then confirmed.
        script.Answer(ui::mrNo);
        e.SpeedButton7->Click();
        EXPECT_EQ(count("ID_BOLETIM_ABATE = :I AND TIPO = 0", ofBulletin), 1);
        EXPECT_EQ(e.Q_CertificadoIV->RecordCount(), 1);
        script.Answer(ui::mrYes);
        e.SpeedButton7->Click();
        EXPECT_EQ(count("ID_BOLETIM_ABATE = :I AND TIPO = 0", ofBulletin), 0);
        EXPECT_EQ(e.Q_CertificadoIV->RecordCount(), 0);
        EXPECT_EQ(e.Q_CertificadoII->RecordCount(), 1);

        // Leaving the bulletin, nothing typed in it: no question, and the
        // certificates stay written.
        e.B_Sair->Click();
    });
    QStringList asked;
    for (const auto& s : script.shown()) asked << s.text;
    EXPECT_EQ(asked, (QStringList{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(count("ID_BOLETIM_ABATE = :I AND TIPO = 1", ofBulletin), 1);
}

TEST_F(CertificateTest, AlteraAcertoOnAnEmptyListStartsANewCertificate) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    const double next = suite.connection()
                            .scalar(
                                "SELECT NVL(MAX(ID_BOLETIM_ABATE_CERTIFICADO), 0) FROM "
                                "KORVA_PEC.BOLETIM_ABATE_CERTIFICADO")
                            .toDouble();
    ui::MessageBoxScript script{ui::mrNo};
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        ASSERT_TRUE(e.Q_CertificadoIV->IsEmpty());
        inCertificateEditor(e.F_BoletimAbateCertificadoIV, [&](TCF_BoletimAbateCertificado& c) {
            db::Query& q = *e.Q_CertificadoIV;
            EXPECT_EQ(q.State(), db::DataSetState::Insert);
            EXPECT_GT(q.FieldByName("ID_BOLETIM_ABATE_CERTIFICADO").AsFloat(), next);
            EXPECT_EQ(q.FieldByName("ID_BOLETIM_ABATE").AsFloat(), b.id);
            EXPECT_EQ(q.FieldByName("TIPO").AsFloat(), 0);
            typeInto(&c, c.DBEdit1, QStringLiteral("X1"));
            c.DBComboBox1->SetItemIndex(0);
            c.B_Grava->Click();
        });
        // The double click on the right grid, as "Altera Acerto".
        e.DBGrid2DblClick(e.DBGrid2);
        e.B_Sair->Click();
    });
    EXPECT_EQ(
        count("ID_BOLETIM_ABATE = :I AND TIPO = 0 AND NUMERO_CERTIFICADO = 'X1' AND UF = 'AC'",
              {{"I", b.id}}),
        1);
}

// The pop-up shortcuts of the editors, with the focus on a control.
TEST_F(CertificateTest, ShortcutsFromTheFocusedControl) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    ui::MessageBoxScript script;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        ASSERT_TRUE(testsupport::activateWindow(&e));
        // Insert on the left grid adds a certificate; Ctrl+S in its editor saves it.
        inCertificateEditor(e.F_BoletimAbateCertificadoII, [&](TCF_BoletimAbateCertificado& c) {
            typeInto(&c, c.DBEdit1, QStringLiteral("K1"));
            QTest::keyClick(c.DBEdit1, Qt::Key_S, Qt::ControlModifier);
        });
        e.DBGrid1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.DBGrid1, Qt::Key_Insert);
        EXPECT_EQ(count("ID_BOLETIM_ABATE = :I AND TIPO = 1 AND NUMERO_CERTIFICADO = 'K1'",
                        {{"I", b.id}}),
                  1);

        // Enter on the left grid opens it; Insert in its editor saves and starts another,
        // Escape then closes that one.
        int runs = 0;
        inCertificateEditor(e.F_BoletimAbateCertificadoII, [&](TCF_BoletimAbateCertificado& c) {
            ++runs;
            EXPECT_EQ(c.DBEdit1->Text(), QStringLiteral("K1"));
            typeInto(&c, c.DBEdit1, QStringLiteral("K2"));
            QTest::keyClick(c.DBEdit1, Qt::Key_Insert);
            EXPECT_EQ(e.Q_CertificadoII->State(), db::DataSetState::Insert);
            EXPECT_EQ(c.DBComboBox1->Text(), QStringLiteral("SP")) << "shown again for the new row";
            script.Answer(ui::mrNo);
            QTest::keyClick(c.DBEdit1, Qt::Key_Escape);
        });
        ASSERT_TRUE(testsupport::activateWindow(&e));
        e.DBGrid1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.DBGrid1, Qt::Key_Return);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(count("TIPO = 1 AND NUMERO_CERTIFICADO IN ('K1', 'K2')"), 1);
        EXPECT_EQ(count("TIPO = 1 AND NUMERO_CERTIFICADO = 'K2'"), 1);

        // Ctrl+Delete on the grid deletes, asking first.
        ASSERT_TRUE(testsupport::activateWindow(&e));
        e.DBGrid1->setFocus(Qt::TabFocusReason);
        script.Answer(ui::mrYes);
        QTest::keyClick(e.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(count("ID_BOLETIM_ABATE = :I", {{"I", b.id}}), 0);

        // Escape in a quantity box closes the detail editor.
        typeInto(&e, e.DBEdit1, QStringLiteral("1"));
        script.Answer(ui::mrNo);
        QTest::keyClick(e.DBEdit1, Qt::Key_Escape);
        EXPECT_NE(e.ModalResult(), ui::mrNone);
    });
}

// With no control focused at all the editors' window shortcuts still work:
// Ctrl+S saves in a certificate editor, Escape closes the detail editor. The
// certificate editor's keys stay its own (it is a child of the detail editor).
TEST_F(CertificateTest, ShortcutsWithNoFocusedControl) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    ui::MessageBoxScript script;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        ASSERT_TRUE(testsupport::activateWindow(&e));
        inCertificateEditor(e.F_BoletimAbateCertificadoII, [&](TCF_BoletimAbateCertificado& c) {
            typeInto(&c, c.DBEdit1, QStringLiteral("N1"));
            c.SetActiveControl(nullptr);
            QTest::keyClick(c.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        });
        e.DBGrid1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.DBGrid1, Qt::Key_Insert);
        EXPECT_EQ(count("ID_BOLETIM_ABATE = :I AND TIPO = 1 AND NUMERO_CERTIFICADO = 'N1'",
                        {{"I", b.id}}),
                  1);

        ASSERT_TRUE(testsupport::activateWindow(&e));
        e.SetActiveControl(nullptr);
        script.Answer(ui::mrNo);
        QTest::keyClick(e.windowHandle(), Qt::Key_Escape);
        EXPECT_NE(e.ModalResult(), ui::mrNone);
    });
}

// ---- without the update right ----

// A component of the window's own, not of a window it owns.
bool ofWindow(const QObject* o, const QObject* window) {
    for (const QObject* p = o->parent(); p; p = p->parent())
        if (qobject_cast<const ui::Form*>(p)) return p == window;
    return false;
}

class ViewerDetailTest : public DetailEditorTest {
protected:
    ViewerDetailTest() : DetailEditorTest(suitedb::kDemoViewer) {}
};

TEST_F(ViewerDetailTest, ControlsAreReadOnlyAndClosingAsksNothing) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    const QVariantList before = storedRow(b.id);
    ui::MessageBoxScript script;
    QStringList usable;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        for (QObject* o : e.Components()) {
            if (!ofWindow(o, &e)) continue;
            if (auto* s = qobject_cast<ui::SpeedButton*>(o); s && s->Enabled())
                usable << o->objectName();
            if (auto* m = qobject_cast<ui::MenuItem*>(o); m && m->Enabled())
                usable << o->objectName();
            if (auto* g = qobject_cast<ui::DBGrid*>(o); g && !g->ReadOnly())
                usable << o->objectName();
        }
        typeInto(&e, e.DBEdit1, QStringLiteral("3"));  // the box still takes it
        e.B_Sair->Click();
    });
    EXPECT_EQ(usable, (QStringList{"Sair1", "B_Sair"}));
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(storedRow(b.id), before);
    EXPECT_EQ(window->MainTable->State(), db::DataSetState::Browse);
    EXPECT_TRUE(window->MainTable->FieldByName("QTDE_SAIDA_EMPE").IsNull());
}

// ---- the list window opens it ----

TEST_F(DetailEditorTest, AlteraAltEnterAndTheDoubleClickOpenTheCurrentBulletin) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    EXPECT_EQ(editor()->ListWindow, window);
    EXPECT_EQ(editor()->F_BoletimAbateCertificadoII->parent(), editor());
    const std::function<void()> ways[] = {
        [&] { window->B_Altera->Click(); },
        [&] {
            ASSERT_TRUE(testsupport::activateWindow(window));
            window->DBGrid1->setFocus();
            QTest::keyClick(window->DBGrid1, Qt::Key_Return, Qt::AltModifier);
        },
        [&] { window->DBGrid1DblClick(window->DBGrid1); },
    };
    ui::MessageBoxScript script;
    for (const auto& open : ways) {
        double shownId = 0;
        bool editing = false;
        TF_BoletimAbateDetalhe* e = editor();
        whenReady([e] { return e->isVisible() && e->InModal(); },
                  [&, e] {
                      shownId = e->Q_CertificadoII->ParamByName("BOLETIM_ABATE").Value().toDouble();
                      editing = window->MainTable->State() == db::DataSetState::Edit;
                      e->Cancela();
                      e->Close();
                  },
                  e);
        open();
        EXPECT_EQ(shownId, b.id);
        EXPECT_TRUE(editing);
        EXPECT_EQ(window->MainTable->State(), db::DataSetState::Browse);
    }
}

}  // namespace
