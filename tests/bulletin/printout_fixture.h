#pragma once
// The bulletin printouts on a crafted slaughter day whose figures are worked
// out by hand: the day of tests/suitedb/fixture.sql (company 1 in SP,
// 10/03/2026) with its bulletin number 5 of 2026 (id 10) and the bulletin
// before it, number 4 (id 9), which carried 12 head forward.
//
// The day, kind "Próprio", group BOVINOS, counted per group:
//   same state  BOI  10 head  50.000,00  12%  credit 6.000,00  2.900,0 kg
//               VACA  5 head  20.000,00  12%  credit 2.400,00  1.200,0 kg
//   other state BOI  20 head  90.000,00 + ICMS of origin 6.300,00 = 96.300,00,
//               credit 5.670,00 (ICMS 3.780 + 2.520 less the price list's 10%)
//               5.600,0 kg
//               VACA 10 head 30.000,00 + 2.100,00 = 32.100,00, special regime:
//               credit 2.100,00 (the ICMS of origin), 2.450,5 kg
//   entries 15 from SP, 30 from MS; slaughtered 45.
// Bulletin 10 records 3 head leaving alive, 2 to "VENDA" and 1 to "DOAÇÃO".

#include "printing/FiscalModel.h"
#include "platform/db/Database.h"
#include "platform/db/Location.h"
#include "platform/db/Query.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TempSuiteDatabase.h"

#include <gtest/gtest.h>
#include <memory>

class CraftedDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = testsupport::createSuiteDatabase(dir.path());
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.Attach(conn.get());
        testsupport::loadCraftedDay(*conn);
        // "ana" may see company 1, as the list window's company box offers it.
        suitedb::login(*conn, QStringLiteral("ana"));
        execute(
            "UPDATE KORVA_FIS.EMPRESA SET CGC = '12345678000190', INSCRICAO_ESTADUAL = "
            "'123456789110', CNAE = '1011-2/01', PORTARIA_CAT = 17, ANO_PORTARIA_CAT = 2019 "
            "WHERE CODIGO_EMPRESA = 1");
        addBulletin(9, 4, QDate(2026, 3, 9), 12);
        addBulletin(10, 5, QDate(2026, 3, 10), QVariant());
        execute(
            "UPDATE KORVA_PEC.BOLETIM_ABATE SET QTDE_SAIDA_EMPE = 3, DESCRICAO_SAIDA1 = 'VENDA', "
            "QUANTIDADE_SAIDA1 = 2, DESCRICAO_SAIDA2 = 'DOAÇÃO', QUANTIDADE_SAIDA2 = 1 "
            "WHERE ID_BOLETIM_ABATE = 10");
    }
    void TearDown() override { database.Detach(); }

    void execute(const QString& sql, const QVariantMap& params = {}) { conn->execute(sql, params); }
    void addBulletin(double id, double numero, const QDate& day, const QVariant& balance) {
        execute(
            "INSERT INTO KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, "
            "ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE, SALDO_PROXIMO_BOLETIM) "
            "VALUES (:ID, 1, :D, :N, :A, 1, 1, 'P', :S)",
            {{"ID", id},
             {"D", QDateTime(day, QTime(0, 0))},
             {"N", numero},
             {"A", double(day.year())},
             {"S", balance}});
    }
    // `count` certificates of kind `tipo` (1: "II", 0: "IV") of bulletin
    // `id`, numbered from 1001, each of `value`.
    void addCertificates(double id, int tipo, int count, double value) {
        for (int i = 0; i < count; ++i)
            execute(
                "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO VALUES (:K, :ID, :N, 'SP', :V, "
                ":T)",
                {{"K", double(nextCertificate_++)},
                 {"ID", id},
                 {"N", QString::number(1001 + i)},
                 {"V", value},
                 {"T", double(tipo)}});
    }

    // Bulletin `id`'s fiscal model, its lines filled first (a bulletin
    // without a recorded grouping counted per group).
    printing::BulletinFiscalModel model(double id) {
        return printing::loadBulletinModel(printing::bulletinKey(id, 1));
    }

    testsupport::ScratchDatabase dir;
    std::unique_ptr<db::Connection> conn;
    db::Database database;

private:
    int nextCertificate_ = 1;
};
