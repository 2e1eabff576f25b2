/*
 * Builds purchases, bulletins and a list window over a temporary suite database, so that a test
 * can print from known rows. The StatementTest constructor inserts the company, places, sellers
 * and price list; a craft method then adds one day's bulletin and purchases through addBulletin
 * and addPurchase. After that showOn lists the period, selects the bulletin and hooks the printer,
 * whose document ends up in `printed`. Crafting has to come before showOn, because the list is
 * filled by the click made there. The tests share nothing, since the database, window and document
 * are members of the fixture object.
 */
#pragma once
// Crafted slaughter days of a company of its own (company 9, in SP) for the
// ICMS credit statement, with the bulletin list window on them. Every figure
// of a crafted day is small enough to work out by hand; the tests say how.

#include "bulletin/U_BoletimAbate.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QDate>
#include <gtest/gtest.h>
#include <optional>

namespace statementfixture {

// The inserts below write company 9 as a literal in their SQL, so changing this constant alone
// would make showOn look at another company.
inline constexpr double kCompany = 9;
inline constexpr double kBovinos = 1;  // groups of the demo data
inline constexpr double kBubalinos = 2;
// The constructor's species and price list rows repeat these two ids as literals; change both
// together.
inline constexpr double kBoi = 9301;  // species of the crafted days
inline constexpr double kBufalo = 9302;
// One id serves as both city and rural property: the constructor inserts the two under the same
// number, which lets Purchase::cidade be stored as a property id.
inline constexpr double kCampoGrande = 9101;   // MS, 7 %
inline constexpr double kUberaba = 9102;       // MG, 12 %
inline constexpr double kBarretos = 9103;      // SP, the company's own state
// Used both as entity id and as supplier code, so entry invoices and producer invoices can name
// the seller by the same number.
inline constexpr double kSeller = 9201;        // ordinary seller
inline constexpr double kRegimeSeller = 9202;  // seller with special regime

// The days lie a week apart, so a period of a single day takes in one crafted bulletin.
inline const QDate kDayNone(2025, 3, 3);      // bulletin 9001, no other-state purchase
inline const QDate kDayRun(2025, 3, 10);      // bulletin 9002, invoices 101 a 103 e 105
inline const QDate kDayBreak(2025, 3, 17);    // bulletin 9003, 33 purchases
inline const QDate kDayBuffalo(2025, 3, 24);  // bulletin 9004, BUBALINOS

struct ProducerInvoice {
    double numero;
    QString serie;
    QDate emissao;
    double aliquota;
    // Items of the invoice: species, heads, value.
    QList<std::tuple<double, double, double>> itens;
};

// One cattle purchase: an order, its entry invoice, its settlement, its
// slaughter lot and its producer invoices.
struct Purchase {
    // Must be unique among purchases, and also differ from the ids of complementary invoices,
    // which go into the same entry invoice table. Child keys are built from it by appending
    // digits, which limits a purchase to ten items per list, a hundred producer invoices and ten
    // items on each of those.
    double id = 0;  // order, entry invoice sequence, settlement and lot share it
    double notaEntrada = 0;
    QDate dia;
    // Stored as the property of both the entry invoice and the producer invoices; the state of the
    // purchase follows from it through the postal code and the city.
    double cidade = kCampoGrande;
    double vendedor = kSeller;
    double aliquotaNota = 7;
    // Items of the entry invoice: species, heads, value.
    QList<std::tuple<double, double, double>> itens;
    // Items of the purchase order: species, heads, official price.
    QList<std::tuple<double, double, double>> itensOrdem;
    // Stored as given, not summed from the items or computed from the rate, so whoever fills a
    // Purchase keeps these two amounts consistent with the rest.
    double valorBruto = 0;
    double icmsOrigem = 0;
    // Left empty, it is stored as NULL.
    std::optional<QDate> dataIcms;
    QString cidadeIcms, especieIcms, documentoIcms, serieIcms;
    QList<ProducerInvoice> notasProdutor;
};

// Owns the database and the window for one test. Tests derive from it, craft a day and then call
// showOn.
class StatementTest : public ::testing::Test {
protected:
    StatementTest() {
        database.SetDatabaseName(kDataBaseName);
        database.Attach(&suite.connection());
        auto& c = suite.connection();
        c.execute(
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, ENDERECO, NUMERO, "
            "CIDADE, CNAE, CGC, INSCRICAO_ESTADUAL) VALUES (9, 'FRIGORIFICO MODELO LTDA', 'SP', "
            "'RODOVIA SP-326 KM 12', 'S/N', 'BARRETOS', '1011-2/01', '12345678000195', "
            "'123.456.789.110')");
        // Ties the user to company 9, the company showOn selects in the window's company box.
        c.execute("INSERT INTO USUARIO_EMPRESA (NOME, CODIGO_EMPRESA) VALUES ('clerk', 9)");
        // Each place becomes a city, a postal code pointing to it and a property with that code,
        // which is the path from a purchase to its state.
        for (const auto& [id, name, uf, cep] :
             {std::tuple{kCampoGrande, "CAMPO GRANDE", "MS", "79999001"},
              std::tuple{kUberaba, "UBERABA", "MG", "38999001"},
              std::tuple{kBarretos, "BARRETOS", "SP", "14999001"}}) {
            c.execute("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (:I, :N, :U)",
                      {{"I", id}, {"N", name}, {"U", uf}});
            c.execute("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES (:C, :I)",
                      {{"C", cep}, {"I", id}});
            c.execute(
                "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CEP) "
                "VALUES (:I, 'FAZENDA', :C)",
                {{"I", id}, {"C", cep}});
        }
        // The sellers differ just in REGIME_ESPECIAL, 0 for the ordinary one and 1 for the other.
        for (const auto& [id, regime] : {std::pair{kSeller, 0}, std::pair{kRegimeSeller, 1}}) {
            c.execute(
                "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, REGIME_ESPECIAL) VALUES (:I, "
                "'PRODUTOR', :R)",
                {{"I", id}, {"R", regime}});
            c.execute(
                "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (:I, :I)",
                {{"I", id}});
        }
        // The group numbers 1 and 2 are kBovinos and kBubalinos, so a bulletin of one group can be
        // told from purchases of the other's species.
        c.execute(
            "INSERT INTO KORVA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE, DESCRICAO) "
            "VALUES (9301, 1, 'BOI'), (9302, 2, 'BUFALO')");
        // Official prices with the discount of the ICMS: 10 % for oxen, 20 %
        // for buffaloes from MS, none from MG.
        c.execute(
            "INSERT INTO KORVA_PEC.PAUTA_COMPRA_GADO (UF, ID_ESPECIE_GADO, VALOR_PAUTA, "
            "DESCONTO_ICMS) VALUES ('MS', 9301, 4400, 10), ('MS', 9302, 3500, 20), ('MG', 9301, "
            "4000, 0)");
    }
    ~StatementTest() override {
        // The window goes first, while the database it works on is still attached; its print
        // handler also points back to this fixture.
        if (window) window->Free();
        database.Detach();
    }

    // Writes one purchase as rows linked by p.id, parents before the rows that refer to them:
    // order, entry invoice, lot, settlement with its links to invoice and lot, then producer
    // invoices. The order is of kind 'P', the kind addBulletin gives its bulletins.
    void addPurchase(const Purchase& p) {
        auto& c = suite.connection();
        const QVariant day = QDateTime(p.dia, QTime(0, 0));
        // The entry invoice carries a time of day while the slaughter date is midnight, so code
        // that matches the two must compare days, not whole timestamps.
        const QVariant issued = QDateTime(p.dia, QTime(10, 30));
        c.execute(
            "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
            "TIPO_ABATE, DATA_ABATE) VALUES (:I, 9, 'P', :D)",
            {{"I", p.id}, {"D", day}});
        int n = 0;
        // The order's items are a list of their own and may differ from the entry invoice's: the
        // buffalo day orders just buffaloes but is invoiced for oxen too.
        for (const auto& [species, heads, price] : p.itensOrdem)
            c.execute(
                "INSERT INTO KORVA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, "
                "ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_PAUTA) VALUES (:K, :I, "
                ":S, :Q, :V)",
                {{"K", p.id * 10 + n++}, {"I", p.id}, {"S", species}, {"Q", heads}, {"V", price}});
        c.execute(
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "NOTA_ENTRADA, SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR, ID_PROPRIEDADE_RURAL, "
            "ALIQUOTA_ICMS, COMPLEMENTO) VALUES (:I, 9, :N, '1', :D, :F, :P, :A, 0)",
            {{"I", p.id},
             {"N", p.notaEntrada},
             {"D", issued},
             {"F", p.vendedor},
             {"P", p.cidade},
             {"A", p.aliquotaNota}});
        c.execute(
            "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES "
            "(:I, :I)",
            {{"I", p.id}});
        n = 0;
        // The invoice item and the lot's price row share a key, p.id * 10 plus the position: 95010
        // for the first item of purchase 9501. Heads must not be zero, since the unit price is the
        // value divided by them.
        for (const auto& [species, heads, value] : p.itens) {
            const double key = p.id * 10 + n++;
            c.execute(
                "INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, "
                "SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, "
                "ALIQUOTA_ICMS, VALOR_TOTAL) VALUES (:K, :I, :S, :Q, :U, :A, :V)",
                {{"K", key},
                 {"I", p.id},
                 {"S", species},
                 {"Q", heads},
                 {"U", value / heads},
                 {"A", p.aliquotaNota},
                 {"V", value}});
            // The weight is a flat 260 per head, so 20 head weigh 5,200.
            c.execute(
                "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
                "ID_ESPECIE_GADO_NOTA, PESO) VALUES (:K, :I, :S, :W)",
                {{"K", key}, {"I", p.id}, {"S", species}, {"W", heads * 260}});
        }
        c.execute(
            "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, "
            "VALOR_BRUTO, ICMS_ORIGEM, DATA_ICMS, CIDADE_ICMS, ESPECIE_ICMS, DOCUMENTO_ICMS, "
            "SERIE_ICMS) VALUES (:I, :I, 0, :B, :O, :DI, :CI, :EI, :DOC, :SI)",
            {{"I", p.id},
             {"B", p.valorBruto},
             {"O", p.icmsOrigem},
             {"DI", p.dataIcms ? QVariant(QDateTime(*p.dataIcms, QTime(0, 0))) : QVariant()},
             {"CI", p.cidadeIcms},
             {"EI", p.especieIcms},
             {"DOC", p.documentoIcms},
             {"SI", p.serieIcms}});
        c.execute(
            "INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) "
            "VALUES (:I, :I)",
            {{"I", p.id}});
        c.execute("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:I, :I)",
                  {{"I", p.id}});
        n = 0;
        for (const ProducerInvoice& nfp : p.notasProdutor) {
            // Purchase 9501 numbers its four producer invoices 950100 to 950103, and their items
            // take one more digit, as in 9501000.
            const double key = p.id * 100 + n++;
            double total = 0;
            for (const auto& item : nfp.itens) total += std::get<2>(item);
            c.execute(
                "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, "
                "ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE, "
                "NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, DATA_EMISSAO, ALIQUOTA_ICMS, VALOR_TOTAL, "
                "VALOR_ICMS) VALUES (:K, :I, :P, :E, :N, :S, :D, :A, :T, :V)",
                {{"K", key},
                 {"I", p.id},
                 {"P", p.cidade},
                 {"E", p.vendedor},
                 {"N", nfp.numero},
                 {"S", nfp.serie},
                 {"D", QDateTime(nfp.emissao, QTime(0, 0))},
                 {"A", nfp.aliquota},
                 {"T", total},
                 {"V", total * nfp.aliquota / 100}});
            int m = 0;
            for (const auto& [species, heads, value] : nfp.itens)
                c.execute(
                    "INSERT INTO KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR "
                    "(ID_ITEM_NOTA_FISCAL_PRODUTOR, "
                    "ID_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO, QUANTIDADE, VALOR) VALUES (:K, :N, "
                    ":S, :Q, :V)",
                    {{"K", key * 10 + m++},
                     {"N", key},
                     {"S", species},
                     {"Q", heads},
                     {"V", value}});
        }
    }

    // A complementary entry invoice with its entry taxation.
    void addComplementaryInvoice(double id, double numero, const QDate& dia, double cidade,
                                 double base, double aliquota, double imposto) {
        // Adds just the invoice, marked COMPLEMENTO 1, and its taxation, with no order, lot or
        // settlement. The tax is stored as passed, so the caller works it out: 1,000.00 at 7 % is
        // 70.00.
        auto& c = suite.connection();
        c.execute(
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "NOTA_ENTRADA, SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR, ID_PROPRIEDADE_RURAL, "
            "ALIQUOTA_ICMS, COMPLEMENTO) VALUES (:I, 9, :N, '1', :D, :F, :P, :A, 1)",
            {{"I", id},
             {"N", numero},
             {"D", QDateTime(dia, QTime(16, 0))},
             {"F", kSeller},
             {"P", cidade},
             {"A", aliquota}});
        c.execute(
            "INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (:I, 1, :B, "
            ":A, :T)",
            {{"I", id}, {"B", base}, {"A", aliquota}, {"T", imposto}});
    }

    // No key ties the bulletin to its purchases; they have company, day and kind in common. The
    // day is therefore stored at midnight, as addPurchase stores the slaughter date.
    void addBulletin(double id, double numero, const QDate& dia, double grupo) {
        suite.connection().execute(
            "INSERT INTO KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, "
            "NUMERO, ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE) VALUES (:I, 9, "
            ":D, :N, :A, :G, 1, 'P')",
            {{"I", id},
             {"D", QDateTime(dia, QTime(0, 0))},
             {"N", numero},
             {"A", dia.year()},
             {"G", grupo}});
    }

public:
    // ---- the crafted days ----

    void craftDayWithoutOtherStates() {
        // The bulletin exists and has a purchase, so an empty statement for this day comes from
        // the state filter and not from a day without data.
        addBulletin(9001, 1, kDayNone, kBovinos);
        Purchase own;  // bought in the company's own state: not on the statement
        own.id = 9700;
        own.notaEntrada = 6001;
        own.dia = kDayNone;
        own.cidade = kBarretos;
        own.aliquotaNota = 0;
        own.itens = {{kBoi, 10, 50000}};
        own.itensOrdem = {{kBoi, 10, 5000}};
        own.valorBruto = 50000;
        addPurchase(own);
    }

    // One purchase from MS with the producer invoices 101, 102, 103 and 105
    // (5 head and 22,500.00 each at 7 %: ICMS 1,575.00 each, 6,300.00 in all),
    // and a complementary invoice of 70.00 on 1,000.00.
    void craftRunDay() {
        // The four producer invoices add up to the entry invoice's 20 head and 90,000.00. Number
        // 104 is left out to break the run, and 105 also has its own series and date, which tells
        // the last invoice from the others.
        addBulletin(9002, 2, kDayRun, kBovinos);
        Purchase p;
        p.id = 9501;
        p.notaEntrada = 7001;
        p.dia = kDayRun;
        p.itens = {{kBoi, 20, 90000}};
        p.itensOrdem = {{kBoi, 20, 4400}};
        p.valorBruto = 90000;
        p.icmsOrigem = 6300;
        for (double n : {101, 102, 103, 105})
            p.notasProdutor << ProducerInvoice{
                n, n == 105 ? "2" : "1", QDate(2025, 3, n == 105 ? 9 : 8), 7, {{kBoi, 5, 22500}}};
        addPurchase(p);
        // Id 9511 has to stay clear of the purchase ids, as both are keys of the entry invoice
        // table.
        addComplementaryInvoice(9511, 7002, kDayRun, kCampoGrande, 1000, 7, 70);
    }

    // Purchases take ids 9801 to 9833 and entry invoices 8001 to 8033. MG has no discount in the
    // price list, so the credits stay whole and 33 of them make 3,960.00.
    void craftDayOfTwoSheets() {
        addBulletin(9003, 3, kDayBreak, kBovinos);
        // 33 purchases from MG of one ox at 1,000.00, 12 %: credit 120.00 each.
        // The 31st names three ICMS documents, three lines that no longer fit
        // under the 30 rows of lines 5 to 34.
        for (int i = 1; i <= 33; ++i) {
            Purchase p;
            p.id = 9800 + i;
            p.notaEntrada = 8000 + i;
            p.dia = kDayBreak;
            p.cidade = kUberaba;
            p.aliquotaNota = 12;
            p.itens = {{kBoi, 1, 1000}};
            p.itensOrdem = {{kBoi, 1, 4000}};
            p.valorBruto = 1000;
            p.icmsOrigem = 120;
            if (i == 31) p.documentoIcms = "100001 e 200002 e 300003";
            // Steps of two give 30002, 30004 and so on, so the numbers of neighbouring purchases
            // are not consecutive.
            p.notasProdutor = {
                ProducerInvoice{30000.0 + 2 * i, "1", kDayBreak, 12, {{kBoi, 1, 1000}}}};
            addPurchase(p);
        }
    }

    void craftBuffaloDay() {
        addBulletin(9004, 4, kDayBuffalo, kBubalinos);
        // Producer invoice 501 from MS at 7 %: 10 buffaloes for 30,000.00 and 2
        // oxen for 8,000.00. The buffalo ICMS, 2,100.00 less its 20 % discount,
        // is 1,680.00 (the whole invoice after the discounts would be 2,184.00);
        // the ICMS due on the 38,000.00 settlement is 2,660.00.
        Purchase b;
        b.id = 9901;
        // An invoice number that happens to equal the id of kCampoGrande; the two are unrelated.
        b.notaEntrada = 9101;
        b.dia = kDayBuffalo;
        // The ICMS of invoice 501 splits into 2,100.00 for the buffaloes and 560.00 for the oxen.
        // Less 10 % the oxen's part is 504.00, which with 1,680.00 makes the 2,184.00 above, so a
        // result that mixes in the oxen differs from the right one.
        b.itens = {{kBufalo, 10, 30000}, {kBoi, 2, 8000}};
        b.itensOrdem = {{kBufalo, 10, 3500}};
        b.valorBruto = 38000;
        b.icmsOrigem = 2660;
        b.notasProdutor = {
            ProducerInvoice{501, "1", kDayBuffalo, 7, {{kBufalo, 10, 30000}, {kBoi, 2, 8000}}}};
        addPurchase(b);
        // Oxen only, the same day: not on the buffaloes' statement.
        Purchase o;
        // Shares day, company and kind with the bulletin, so the species group is what must keep
        // it off. Its icmsOrigem stays at zero.
        o.id = 9902;
        o.notaEntrada = 9102;
        o.dia = kDayBuffalo;
        o.itens = {{kBoi, 4, 16000}};
        o.itensOrdem = {{kBoi, 4, 4400}};
        o.valorBruto = 16000;
        o.notasProdutor = {ProducerInvoice{502, "1", kDayBuffalo, 7, {{kBoi, 4, 16000}}}};
        addPurchase(o);
    }

protected:
    // The list window on company 9 and the period, on the bulletin `id` (0:
    // none).
    TF_BoletimAbate* showOn(const QDate& from, const QDate& to, double id) {
        // The window is created on the first call and reused later, so a test can move to another
        // period without losing it.
        if (!window) {
            window = ui::CreateForm<TF_BoletimAbate>();
            window->Show();
        }
        window->DBLookupComboBox1->SetKeyValue(kCompany);
        window->DorvikDateTimeEdit1->SetDate(from);
        window->DorvikDateTimeEdit2->SetDate(to);
        // Reads the list for the period just set; rows crafted after this click need another
        // showOn to appear.
        window->B_Localiza->Click();
        if (id != 0) {
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and does
            // not compile in a function that returns a pointer. A bulletin that is not found fails
            // the test, but the window is still returned.
            EXPECT_TRUE(window->MainTable->Locate("ID_BOLETIM_ABATE", id)) << id;
        }
        // Keeps a copy of the document handed over when the printer closes it, so a test can
        // examine it afterwards.
        window->RDprint2->OnFechar = [this](const textprint::Document& d) { printed = d; };
        return window;
    }

    // Declared before `database` and so destroyed after it, which keeps the connection alive for
    // as long as something may be attached to it.
    TempSuiteDatabase suite;
    db::Database database;
    TF_BoletimAbate* window = nullptr;
    // Empty until a printout closes. showOn does not clear it, so it holds the latest document
    // until the next one replaces it.
    textprint::Document printed;
};

}  // namespace statementfixture
