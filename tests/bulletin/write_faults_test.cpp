// Every write of the module, stopped once at each point where a real fault
// can stop it: each of its statements, commits and flushes, and a full disk
// or a write the device refuses. Afterwards the files hold all of the change or none of it
// and pass their integrity check, the window said what went wrong and kept
// what the clerk typed, and the same write done again goes through.

#include "detail_fixture.h"
#include "maintenance_fixture.h"

#include "bulletin/U_BoletimAbateCertificadoII.h"
#include "bulletin/U_BoletimAbateCertificadoIV.h"
#include "platform/db/sqlite/Faults.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/ui/DBEdit.h"
#include "tests/support/FileIntegrity.h"

#include <QRegularExpression>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace faults = db::sqlite::faults;

// The disk layer goes under every database this executable opens; it only
// passes calls on until a test arms a fault.
[[maybe_unused]] const bool kDiskLayer = (faults::installDiskLayer(), true);

// How far into a write a failure point lies.
enum class Reach {
    EveryWrite,  // every write reaches it
    SomeWrites,  // a shorter write ends before it
    NoWrite,     // past the last of its kind in every write: the matrix covers them all
};

struct FailurePoint {
    std::string name;
    std::function<void()> arm;
    const char* words;  // what the message shown says
    Reach reach;
};

// The n-th of one kind of step, for n = 1 .. last, and one past it. `last`
// is at least the most steps of that kind any write here takes, so each
// write is stopped at every statement, commit and flush it makes; a write
// that grows past it fails at the point beyond, which asks for a longer row.
void addEachOf(std::vector<FailurePoint>& points, const char* kind, int last, const char* words,
               void (*arm)(int)) {
    for (int n = 1; n <= last + 1; ++n) {
        const Reach reach = n == 1      ? Reach::EveryWrite
                            : n <= last ? Reach::SomeWrites
                                        : Reach::NoWrite;
        points.push_back({kind + (n <= last ? std::to_string(n) : std::string("Beyond")),
                          [arm, n] { arm(n); }, words, reach});
    }
}

const std::vector<FailurePoint> kPoints = [] {
    std::vector<FailurePoint> points;
    addEachOf(points, "Statement", 12, "Falha simulada", faults::failStatement);
    addEachOf(points, "Commit", 3, "Falha simulada", faults::failCommit);
    addEachOf(points, "Flush", 6, "I/O", faults::failSync);
    // The disk refusing a write: the first, and later ones of a longer write.
    points.push_back(
        {"DiskFull", [] { faults::failWrite(1, faults::Disk::Full); }, "full", Reach::EveryWrite});
    points.push_back({"ThirdWriteDiskFull", [] { faults::failWrite(3, faults::Disk::Full); },
                      "full", Reach::SomeWrites});
    points.push_back({"WriteError", [] { faults::failWrite(2, faults::Disk::IoError); }, "I/O",
                      Reach::EveryWrite});
    return points;
}();

std::string pointName(const ::testing::TestParamInfo<int>& info) {
    return kPoints[size_t(info.param)].name;
}

// The bulletins and every row that belongs to one, as a new session reads
// them from the files.
QStringList bulletinTables(TempSuiteDatabase& suite) {
    auto reader = suite.openAnother();
    QStringList dump;
    for (const char* table : {"BOLETIM_ABATE", "REL_BOLETIM_ABATE", "REL_DEMONSTRATIVO_ICMS",
                              "BOLETIM_ABATE_CERTIFICADO"}) {
        for (const QVariantList& row :
             reader->select(QStringLiteral("SELECT * FROM KORVA_PEC.%1 ORDER BY 1")
                                .arg(QLatin1String(table)))) {
            QStringList cells{QString::fromLatin1(table)};
            for (const QVariant& v : row) cells << v.toString();
            dump << cells.join(u'|');
        }
    }
    return dump;
}

// Every file of the database passes SQLite's integrity check.
void expectSoundFiles(TempSuiteDatabase& suite) {
    auto reader = suite.openAnother();
    const QStringList problems = testsupport::unsoundFiles(*reader);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

bool embedded(TempSuiteDatabase& suite) {
    return dynamic_cast<db::sqlite::SqliteBackend*>(&suite.connection().backend()) != nullptr;
}

// One write stopped at the test's failure point and done again.
class FaultRun {
public:
    FaultRun(TempSuiteDatabase& suite, const FailurePoint& point)
        : suite_(suite), point_(point), before_(bulletinTables(suite)) {}

    // Runs the write with the fault armed; the checks of the moment after
    // the failure (what the window shows) go in `write` after it.
    template <class F>
    void failing(F&& write) {
        point_.arm();
        write();
        fired_ = faults::fired();
        faults::disarm();
    }

    bool fired() const { return fired_; }

    // The message shown for the failure carries its words.
    void expectErrorShown(const ui::MessageBoxScript& script) const {
        if (!fired_) return;
        bool said = false;
        for (const auto& s : script.shown())
            said = said || s.text.contains(QLatin1String(point_.words), Qt::CaseInsensitive);
        EXPECT_TRUE(said) << "shown: " << script.texts().join(" / ").toStdString();
    }

    // After the failure: no transaction left open, sound files, and none of
    // the change stored; or all of it, when the fault came after the
    // commit was made durable (the write done again then has nothing left
    // to do). Call once the write was done again.
    void expectAllOrNothing() {
        EXPECT_FALSE(suite_.connection().backend().inTransaction());
        const QStringList after = bulletinTables(suite_);
        if (!fired_) failed_ = after;  // nothing failed: the first try was the write
        EXPECT_TRUE(after != before_) << "the write done again changed nothing";
        EXPECT_TRUE(failed_ == before_ || failed_ == after)
            << "half a change stored:\n before: " << before_.join('\n').toStdString()
            << "\n failed: " << failed_.join('\n').toStdString()
            << "\n after: " << after.join('\n').toStdString();
        expectSoundFiles(suite_);
        if (fired_ && point_.reach == Reach::NoWrite)
            ADD_FAILURE() << "the write takes more steps of this kind than the matrix "
                             "stops it at; raise their last in kPoints ("
                          << point_.name << ")";
        if (!fired_) {
            if (point_.reach == Reach::EveryWrite)
                ADD_FAILURE() << "the write never reached the failure point";
            else if (point_.reach == Reach::SomeWrites)
                GTEST_SKIP() << "the write never reaches this point";
        }
    }

    // Takes the state the failure left; call before doing the write again.
    void afterFailure() {
        EXPECT_FALSE(suite_.connection().backend().inTransaction())
            << "a failed write left its transaction open";
        failed_ = bulletinTables(suite_);
        expectSoundFiles(suite_);
    }

private:
    TempSuiteDatabase& suite_;
    const FailurePoint& point_;
    QStringList before_, failed_;
    bool fired_ = false;
};

// ---- the list window and its maintenance windows ----

class ListWriteFaults : public MaintenanceTest, public ::testing::WithParamInterface<int> {
protected:
    const FailurePoint& point() const { return kPoints[size_t(GetParam())]; }
    void SetUp() override {
        if (!embedded(suite)) GTEST_SKIP() << "the fault seam is the embedded backend's";
    }
};

TEST_P(ListWriteFaults, GeneratingADay) {
    window->DorvikDateTimeEdit1->SetDate(today());
    window->DorvikDateTimeEdit2->SetDate(today());
    window->B_Localiza->Click();
    ASSERT_TRUE(window->B_Novo->isEnabled());
    FaultRun run(suite, point());
    {
        ui::MessageBoxScript script;
        run.failing([&] { window->B_Novo->Click(); });
        run.expectErrorShown(script);
    }
    EXPECT_EQ(window->DorvikDateTimeEdit1->Date(), today());
    run.afterFailure();
    ui::MessageBoxScript script;
    window->B_Localiza->Click();
    if (window->B_Novo->isEnabled()) window->B_Novo->Click();
    // No error: at most what the generation made.
    for (const QString& text : script.texts())
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("^(1 boletim gerado|\\d+ boletins gerados): [0-9/, e]+\\.$"))))
            << text.toStdString();
    EXPECT_GT(count("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE DATA = :D",
                    {{"D", QDateTime(today(), QTime(0, 0))}}),
              0);
    run.expectAllOrNothing();
}

TEST_P(ListWriteFaults, DeletingABulletin) {
    const double id = bulletin();
    addStatementLine("555");  // a row of its own to go with it
    FaultRun run(suite, point());
    {
        ui::MessageBoxScript script{ui::mrYes};
        run.failing([&] { window->B_Exclui->Click(); });
        run.expectErrorShown(script);
    }
    run.afterFailure();
    if (count("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :I",
              {{"I", id}}) > 0) {
        EXPECT_TRUE(window->MainTable->Locate("ID_BOLETIM_ABATE", id)) << "the list keeps it";
        ui::MessageBoxScript script{ui::mrYes};
        window->B_Exclui->Click();
        EXPECT_EQ(script.shown().size(), 1u) << script.texts().join('\n').toStdString();
    }
    for (const char* table : {"BOLETIM_ABATE", "REL_BOLETIM_ABATE", "REL_DEMONSTRATIVO_ICMS",
                              "BOLETIM_ABATE_CERTIFICADO"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.%1 WHERE "
                                       "ID_BOLETIM_ABATE = :I")
                            .arg(QLatin1String(table)),
                        {{"I", id}}),
                  0)
            << table;
    run.expectAllOrNothing();
}

// A line posted in a maintenance window: the window keeps it as typed,
// and closing the window writes it.
void postLine(FaultRun& run, ui::Form* w, db::Query& q) {
    const QVariantList typed = [&] {
        QVariantList v;
        for (int i = 0; i < q.FieldCount(); ++i) v << q.Fields(i).Value();
        return v;
    }();
    {
        ui::MessageBoxScript script;
        run.failing([&] { ui::guard(w, [&] { q.Post(); }); });
        run.expectErrorShown(script);
    }
    for (int i = 0; i < q.FieldCount(); ++i)
        EXPECT_EQ(q.Fields(i).Value(), typed[i]) << q.Fields(i).FieldName().toStdString();
    run.afterFailure();
    ui::MessageBoxScript script;
    w->Close();
    EXPECT_FALSE(w->isVisible()) << script.texts().join('\n').toStdString();
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
}

TEST_P(ListWriteFaults, PostingAReportLine) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    w->B_Inserir->Click();
    fillReportLine(q, 7);
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    FaultRun run(suite, point());
    postLine(run, w, q);
    EXPECT_EQ(stored("SELECT QUANTIDADE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                     "ID_REL_BOLETIM_ABATE = :K",
                     key)
                  .toDouble(),
              7);
    run.expectAllOrNothing();
}

TEST_P(ListWriteFaults, PostingAStatementLine) {
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    w->B_Inserir->Click();
    const std::pair<const char*, QVariant> columns[] = {
        {"DATA_ICMS", QDateTime(today(), QTime(0, 0))},
        {"ESPECIE_ICMS", "GNRE"},
        {"SERIE_ICMS", "1"},
        {"DOCUMENTO_ICMS", "123"},
        {"CIDADE_ICMS", "DOURADOS"},
        {"UF", "MS"},
        {"BASE_CALCULO", 1000.0},
        {"ICMS_PAGO", 120.0},
        {"ALIQUOTA_ICMS", 12.0},
        {"NUMERO_NFE", 77.0},
        {"SERIE", "1"},
        {"VALOR_OPERACAO", 1000.0},
        {"ICMS_INCIDENTE", 120.0},
        {"CONTA_GRAFICA", 120.0},
    };
    for (const auto& [column, value] : columns) q.FieldByName(column).SetValue(value);
    const double key = q.FieldByName("ID_REL_DEMONSTRATIVO_ICMS").AsFloat();
    FaultRun run(suite, point());
    postLine(run, w, q);
    EXPECT_EQ(stored("SELECT NUMERO_NFE FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                     "ID_REL_DEMONSTRATIVO_ICMS = :K",
                     key)
                  .toDouble(),
              77);
    run.expectAllOrNothing();
}

// A line deleted in a maintenance window: the window shows it again after
// the failure, and deleting it again works.
void deleteLine(FaultRun& run, ui::SpeedButton* deleteButton, db::Query& q, const char* keyField,
                double key) {
    ASSERT_TRUE(q.Locate(keyField, key));
    {
        ui::MessageBoxScript script;
        run.failing([&] { deleteButton->Click(); });
        run.expectErrorShown(script);
    }
    run.afterFailure();
    if (q.Locate(keyField, key)) {
        ui::MessageBoxScript script;
        deleteButton->Click();
        EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    }
    EXPECT_FALSE(q.Locate(keyField, key));
}

TEST_P(ListWriteFaults, DeletingAReportLine) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    ASSERT_FALSE(q.IsEmpty());
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    FaultRun run(suite, point());
    deleteLine(run, w->B_Deletar, q, "ID_REL_BOLETIM_ABATE", key);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                     "ID_REL_BOLETIM_ABATE = :K",
                     key)
                  .toDouble(),
              0);
    run.expectAllOrNothing();
}

TEST_P(ListWriteFaults, DeletingAStatementLine) {
    const double key = addStatementLine("321");
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    FaultRun run(suite, point());
    deleteLine(run, w->B_Deletar, q, "ID_REL_DEMONSTRATIVO_ICMS", key);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                     "ID_REL_DEMONSTRATIVO_ICMS = :K",
                     key)
                  .toDouble(),
              0);
    run.expectAllOrNothing();
}

TEST_P(ListWriteFaults, SavingTheObservation) {
    const double id = bulletin();
    const QString text = QString::fromUtf8("Abate sob inspeção\nsegunda linha");
    FaultRun run(suite, point());
    whileModal(window->SpeedButton3, [&](ui::Form* f) {
        auto* w = qobject_cast<TF_ObservacaoBoletim*>(f);
        ASSERT_TRUE(w);
        w->DBMemo1->setFocus();
        w->DBMemo1->SetText(text);
        {
            ui::MessageBoxScript script;
            run.failing([&] { w->B_Sair->Click(); });
            run.expectErrorShown(script);
        }
        if (!run.fired()) return;  // it went through: nothing to retry
        EXPECT_EQ(w->ModalResult(), ui::mrNone) << "the window stays";
        EXPECT_EQ(w->DBMemo1->Text(), text);
        run.afterFailure();
        ui::MessageBoxScript script;
        w->B_Sair->Click();
        EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    });
    EXPECT_EQ(
        stored("SELECT OBSERVACAO FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :K", id)
            .toString(),
        text);
    run.expectAllOrNothing();
}

INSTANTIATE_TEST_SUITE_P(EachPoint, ListWriteFaults, ::testing::Range(0, int(kPoints.size())),
                         pointName);

// ---- the detail editor and its certificates ----

class DetailWriteFaults : public DetailEditorTest, public ::testing::WithParamInterface<int> {
protected:
    const FailurePoint& point() const { return kPoints[size_t(GetParam())]; }
    void SetUp() override {
        if (!embedded(suite)) GTEST_SKIP() << "the fault seam is the embedded backend's";
    }
    double certificates(double bulletin) {
        return count(
            "SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO WHERE ID_BOLETIM_ABATE = :I",
            {{"I", bulletin}});
    }
};

TEST_P(DetailWriteFaults, SavingTheBulletin) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    FaultRun run(suite, point());
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        typeInto(&e, e.DBEdit1, QStringLiteral("7"));
        typeInto(&e, e.DBEdit2, QStringLiteral("morte na pocilga"));
        {
            ui::MessageBoxScript script;
            run.failing([&] { e.B_Grava->Click(); });
            run.expectErrorShown(script);
        }
        if (!run.fired()) return;  // it went through: nothing to retry
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.DBEdit1->Text(), QStringLiteral("7"));
        EXPECT_EQ(e.DBEdit2->Text(), QStringLiteral("MORTE NA POCILGA"));
        run.afterFailure();
        ui::MessageBoxScript script;
        e.B_Grava->Click();
        EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    });
    EXPECT_EQ(storedRow(b.id).at(kBalance + 1).toDouble(), 7);
    run.expectAllOrNothing();
}

TEST_P(DetailWriteFaults, SavingACertificate) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    FaultRun run(suite, point());
    ui::MessageBoxScript leaving{ui::mrNo};  // the bulletin itself is left unsaved
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        inCertificateEditor(e.F_BoletimAbateCertificadoII, [&](TCF_BoletimAbateCertificado& c) {
            typeInto(&c, c.DBEdit1, QStringLiteral("ab-123"));
            typeInto(&c, c.DBEdit3, QStringLiteral("150,50"));
            {
                ui::MessageBoxScript script;
                run.failing([&] { c.B_Grava->Click(); });
                run.expectErrorShown(script);
            }
            if (!run.fired()) return;  // it went through: nothing to retry
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(c.DBEdit1->Text(), QStringLiteral("AB-123"));
            run.afterFailure();
            ui::MessageBoxScript script;
            c.B_Grava->Click();
            EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
        });
        e.SpeedButton4->Click();
        e.B_Sair->Click();
    });
    EXPECT_EQ(certificates(b.id), 1);
    run.expectAllOrNothing();
}

TEST_P(DetailWriteFaults, DeletingACertificate) {
    const StoredBulletin b = bulletinOf(1, "P");
    execute(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO (ID_BOLETIM_ABATE_CERTIFICADO, "
        "ID_BOLETIM_ABATE, TIPO, NUMERO_CERTIFICADO, UF, VALOR_CREDITO) VALUES "
        "(KORVA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO.NEXTVAL, :I, 0, 'IV-1', 'MS', 80)",
        {{"I", b.id}});
    listAt(b);
    FaultRun run(suite, point());
    ui::MessageBoxScript leaving{ui::mrNo};  // the bulletin itself is left unsaved
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        ASSERT_EQ(e.Q_CertificadoIV->RecordCount(), 1);
        {
            ui::MessageBoxScript script{ui::mrYes};
            run.failing([&] { e.SpeedButton7->Click(); });
            run.expectErrorShown(script);
        }
        if (!run.fired()) return;  // it went through: nothing to retry
        run.afterFailure();
        if (certificates(b.id) > 0) {
            EXPECT_EQ(e.Q_CertificadoIV->RecordCount(), 1) << "the grid keeps it";
            ui::MessageBoxScript script{ui::mrYes};
            e.SpeedButton7->Click();
            EXPECT_EQ(script.shown().size(), 1u) << script.texts().join('\n').toStdString();
        }
        EXPECT_EQ(e.Q_CertificadoIV->RecordCount(), 0);
        e.B_Sair->Click();
    });
    EXPECT_EQ(certificates(b.id), 0);
    run.expectAllOrNothing();
}

INSTANTIATE_TEST_SUITE_P(EachPoint, DetailWriteFaults, ::testing::Range(0, int(kPoints.size())),
                         pointName);

}  // namespace
