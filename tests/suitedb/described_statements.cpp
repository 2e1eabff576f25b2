#include "described_statements.h"

#include "bulletin/BoletimAbateStatements.h"
#include "printing/BulletinStatements.h"
#include "printing/SlaughterDayQueries.h"

#include <QDateTime>

namespace {

const char* const kCreditQueryInner =
    "from (select INFP.ID_ESPECIE_GADO, nfp.numero_nota_fiscal_produtor, PCG.DESCONTO_ICMS,\n"
    "(SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO\n"
    "from KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP, KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,\n"
    "KORVA_PEC.ORDEM_COMPRA_GADO OCG, KORVA_MAT.NOTA_ENTRADA NE, KORVA_PEC.ACERTO_NOTA_FISCAL "
    "ANF,\n"
    "KORVA_PEC.ACERTO ACE, KORVA_PEC.PROPRIEDADE_RURAL PPD, KORVA_PEC.PAUTA_COMPRA_GADO PCG\n"
    "where INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR\n"
    "and INFP.ID_ESPECIE_GADO = PCG.ID_ESPECIE_GADO\n"
    "and NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO\n"
    "and ACE.ID_ACERTO = ANF.ID_ACERTO\n"
    "and ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
    "and ACE.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO\n"
    "and NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL\n"
    "and NFP.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL\n"
    "and NE.ID_PROPRIEDADE_RURAL = :PPDRURAL and NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA\n"
    "and OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA and PCG.UF = :UF and OCG.TIPO_ABATE = "
    ":TIPO_ABATE\n";

const char* const kCreditQuerySums =
    "SUM(ICMS_ESPECIE) OVER() ICMS_TOTAL,\n"
    "SUM(ROUND(ICMS_ESPECIE - (ICMS_ESPECIE * DESCONTO_ICMS / 100),2)) OVER () "
    "VALOR_ICMS_COM_DESCONTO,\n"
    "(ROUND((ALIQUOTA_ICMS * VALOR_BRUTO / 100), 2)) VALOR_ICMS\n";

const char* const kCreditGroup =
    "group by INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,\n"
    "NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO";

}  // namespace

QString creditQueryOfOtherStateRow() {
    return QString::fromLatin1("select /*PRG# 3287*/ ID_ESPECIE_GADO,\n") +
           QLatin1String(kCreditQuerySums) + QLatin1String(kCreditQueryInner) +
           QLatin1String(
               "and NFP.ID_ENTIDADE = :ENTIDADE and INFP.ID_ESPECIE_GADO = :Especie\n"
               "and ANF.TIPO_NOTA <> 'C'\n") +
           QLatin1String(kCreditGroup) + QLatin1String(")");
}

QString speciesQuery() {
    return QString::fromLatin1("select /*PRG# 3287*/ ID_ESPECIE_GADO,\n") +
           QLatin1String(kCreditQuerySums) + QLatin1String(kCreditQueryInner) +
           QLatin1String(kCreditGroup) + QLatin1String(")");
}

std::vector<DescribedStatement> describedStatements(double bulletin, const QDate& day,
                                                    double company, const QString& uf,
                                                    double group) {
    const QDateTime d(day, QTime(0, 0));
    const QVariantMap dayQuery{{"TIPO_ABATE", "P"}, {"UF", uf},
                               {"DATA", d},         {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                               {"ESPECIE", group},  {"CODIGO_EMPRESA", company}};
    std::vector<DescribedStatement> s;
    // Session, helpers, error window.
    s.push_back({"session parameters",
                 "select * from korva.korva_session where name like '*BDE*%' order by n_value"});
    s.push_back(
        {"session delete", "delete korva.korva_session where name like '*BDE*%'", {}, false});
    s.push_back({"set company",
                 "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                 {{"empresa", company}},
                 false});
    s.push_back({"nls", "BEGIN KORVA.SET_NLS_PARAMETERS; END;", {}, false});
    s.push_back({"company name",
                 "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                 {{"empresa", company}}});
    s.push_back({"company logo",
                 "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
                 "KORVA.PKG_KORVA.GET_EMPRESA"});
    s.push_back({"current company", "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"});
    for (const char* seq :
         {"KORVA_PEC.SQ_REL_BOLETIM_ABATE", "KORVA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO",
          "KORVA_PEC.SQ_REL_DEMONSTRATIVO_ICMS"})
        s.push_back({seq, QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL").arg(seq)});
    s.push_back({"server clock", "SELECT SYSDATE FROM DUAL"});
    s.push_back({"error wording",
                 "select korva.pkg_erro.mensagem_erro(:1) mensagem from dual",
                 {{"1", "ORA-00001: unique constraint violated"}}});
    s.push_back({"inconsistencies",
                 "select i.*, substr(i.descricao_erro, 1, 250) descricao from "
                 "korva_fis.inconsistencia_contabilizacao i order by i.data, i.especie"});
    s.push_back({"record inconsistencies",
                 "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
                 {},
                 false});
    s.push_back({"clear inconsistencies",
                 "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                 "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
                 {},
                 false});
    s.push_back({"rights",
                 "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
                 "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                 "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"});
    // Bulletin list window.
    s.push_back(
        {"bulletin list",
         "SELECT /*PRG# 3287*/ * FROM (\n"
         "SELECT BOLETIM_ABATE.*,\n"
         "TO_CHAR(BOLETIM_ABATE.NUMERO, '000')||'/'||TO_CHAR(BOLETIM_ABATE.DATA, 'YYYY') "
         "NUMERO_ANO,\n"
         "GRUPO_ESPECIE.DESCRICAO DESCRICAO_GRUPO_ESPECIE\n"
         "FROM KORVA_PEC.BOLETIM_ABATE, KORVA_PEC.GRUPO_ESPECIE\n"
         "WHERE BOLETIM_ABATE.ID_GRUPO_ESPECIE = GRUPO_ESPECIE.ID_GRUPO_ESPECIE\n"
         "AND BOLETIM_ABATE.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
         "AND BOLETIM_ABATE.CODIGO_EMPRESA = :EMPRESA\n"
         "AND NVL(BOLETIM_ABATE.TIPO_ABATE,'P') = DECODE (:TIPO_ABATE, '0', "
         "NVL(BOLETIM_ABATE.TIPO_ABATE,'P'), :TIPO_ABATE)\n"
         ")\n/* Clausula WHERE */",
         {{"DATA_INICIAL", d}, {"DATA_FINAL", d}, {"EMPRESA", company}, {"TIPO_ABATE", "0"}}});
    s.push_back({"bulletin update",
                 "update /*PRG# 3287*/ KORVA_PEC.BOLETIM_ABATE set ID_BOLETIM_ABATE = "
                 ":ID_BOLETIM_ABATE, CODIGO_EMPRESA = :CODIGO_EMPRESA, DATA = :DATA, NUMERO = "
                 ":NUMERO, ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE, SALDO_PROXIMO_BOLETIM = "
                 ":SALDO_PROXIMO_BOLETIM, QTDE_SAIDA_EMPE = :QTDE_SAIDA_EMPE, DESCRICAO_SAIDA1 = "
                 ":DESCRICAO_SAIDA1, DESCRICAO_SAIDA2 = :DESCRICAO_SAIDA2, QUANTIDADE_SAIDA1 = "
                 ":QUANTIDADE_SAIDA1, QUANTIDADE_SAIDA2 = :QUANTIDADE_SAIDA2, OBSERVACAO = "
                 ":OBSERVACAO where ID_BOLETIM_ABATE = :OLD_ID_BOLETIM_ABATE",
                 {{"ID_BOLETIM_ABATE", bulletin},
                  {"CODIGO_EMPRESA", company},
                  {"DATA", d},
                  {"NUMERO", 1.0},
                  {"ID_GRUPO_ESPECIE", group},
                  {"SALDO_PROXIMO_BOLETIM", 3.0},
                  {"QTDE_SAIDA_EMPE", 1.0},
                  {"DESCRICAO_SAIDA1", "MORTE"},
                  {"DESCRICAO_SAIDA2", "VENDA"},
                  {"QUANTIDADE_SAIDA1", 1.0},
                  {"QUANTIDADE_SAIDA2", 0.0},
                  {"OBSERVACAO", "Observação"},
                  {"OLD_ID_BOLETIM_ABATE", bulletin}},
                 false});
    s.push_back({"companies", bulletin::companySql().join('\n')});
    s.push_back({"generate",
                 bulletin::generateSql().join('\n'),
                 {{"DATA", d},
                  {"EMPRESA", company},
                  {"GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}},
                 false});
    s.push_back({"same-state purchases", printing::mesmaUfSql().join('\n'), dayQuery});
    s.push_back({"other-state purchases", printing::outrasUfSql().join('\n'), dayQuery});
    // Detail editor.
    s.push_back(
        {"certificates II", printing::certificateSql(1).join('\n'), {{"BOLETIM_ABATE", bulletin}}});
    s.push_back({"certificate insert",
                 "insert into KORVA_PEC.BOLETIM_ABATE_CERTIFICADO (ID_BOLETIM_ABATE_CERTIFICADO, "
                 "ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF, VALOR_CREDITO, TIPO) values "
                 "(:ID_BOLETIM_ABATE_CERTIFICADO, :ID_BOLETIM_ABATE, :NUMERO_CERTIFICADO, :UF, "
                 ":VALOR_CREDITO, :TIPO)",
                 {{"ID_BOLETIM_ABATE_CERTIFICADO", 900.0},
                  {"ID_BOLETIM_ABATE", bulletin},
                  {"NUMERO_CERTIFICADO", "C-1"},
                  {"UF", "SP"},
                  {"VALOR_CREDITO", 10.5},
                  {"TIPO", 1.0}},
                 false});
    s.push_back({"certificate update",
                 "update KORVA_PEC.BOLETIM_ABATE_CERTIFICADO set VALOR_CREDITO = :VALOR_CREDITO "
                 "where ID_BOLETIM_ABATE_CERTIFICADO = :OLD_ID_BOLETIM_ABATE_CERTIFICADO",
                 {{"VALOR_CREDITO", 11.0}, {"OLD_ID_BOLETIM_ABATE_CERTIFICADO", 900.0}},
                 false});
    s.push_back({"previous bulletin",
                 printing::previousBulletinSql().join('\n'),
                 {{"CODIGO_EMPRESA", company},
                  {"GRUPO_ESPECIE", group},
                  {"TIPO_ABATE", "P"},
                  {"DATA", d}}});
    s.push_back({"entries",
                 printing::entradasSql().join('\n'),
                 {{"UF", uf},
                  {"DATA", d},
                  {"GRUPO_ESPECIE", group},
                  {"CODIGO_EMPRESA", company},
                  {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}}});
    // Maintenance windows.
    s.push_back({"report lines",
                 "SELECT * FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                 "ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
                 {{"ID_BOLETIM_ABATE", bulletin}}});
    s.push_back({"localities",
                 "SELECT * FROM (SELECT 'DE' localidade FROM dual UNION ALL "
                 "SELECT 'FE' localidade FROM dual)"});
    s.push_back({"species list", "SELECT DESCRICAO ESPECIE_GADO FROM KORVA_PEC.ESPECIE_GADO"});
    s.push_back({"statement lines",
                 "SELECT R.*, SUBSTR(R.DOCUMENTO_ICMS,1,255) NUMERO_GRID FROM "
                 "KORVA_PEC.REL_DEMONSTRATIVO_ICMS R WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
                 {{"ID_BOLETIM_ABATE", bulletin}}});
    // Printouts.
    s.push_back({"ordinance switch",
                 "SELECT /*PRG# 3287*/ NVL(PORTARIA_BOLETIM_ABATE,0) PORTARIA_BOLETIM_ABATE FROM "
                 "KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA",
                 {{"P_CODIGO_EMPRESA", company}}});
    s.push_back({"report lines present",
                 "SELECT /*PRG# 3287*/ 1 FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE "
                 "= :P_BOLETIM_ABATE",
                 {{"P_BOLETIM_ABATE", bulletin}}});
    s.push_back({"fill report lines",
                 printing::reportLinesFillSql().join('\n'),
                 {{"P_BOLETIM_ABATE", bulletin},
                  {"P_DATA", d},
                  {"P_CODIGO_EMPRESA", company},
                  {"P_GRUPO_ESPECIE", group},
                  {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}},
                 false});
    s.push_back({"fill statement lines",
                 printing::statementLinesFillSql().join('\n'),
                 {{"P_BOLETIM_ABATE", bulletin},
                  {"P_DATA", d},
                  {"P_CODIGO_EMPRESA", company},
                  {"P_GRUPO_ESPECIE", group},
                  {"P_UF", uf},
                  {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}},
                 false});
    const QVariantMap creditParams{{"PPDRURAL", 1.0}, {"NOTA_ENTRADA", 1.0}, {"ORDEM_COMPRA", 1.0},
                                   {"UF", "MS"},      {"TIPO_ABATE", "P"},   {"ENTIDADE", 1.0},
                                   {"Especie", 1.0}};
    s.push_back({"credit of an other-state row", creditQueryOfOtherStateRow(), creditParams});
    s.push_back({"species of an entry invoice", speciesQuery(), creditParams});
    s.push_back({"settlements value",
                 "SELECT /*PRG# 3287*/ SUM(M.VALOR_BRUTO) TOTAL FROM (SELECT ACE.VALOR_BRUTO FROM "
                 "KORVA_PEC.ACERTO ACE, KORVA_PEC.ACERTO_NOTA_FISCAL ANF WHERE ANF.ID_ACERTO = "
                 "ACE.ID_ACERTO AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA) M",
                 {{"NOTA", 1.0}}});
    s.push_back({"bulletin count",
                 " SELECT /*PRG# 3287*/ COUNT(1) contador FROM KORVA_PEC.BOLETIM_ABATE B, "
                 "KORVA_PEC.GRUPO_ESPECIE GE WHERE B.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE AND "
                 "B.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL AND B.CODIGO_EMPRESA = :EMPRESA",
                 {{"DATA_INICIAL", d}, {"DATA_FINAL", d}, {"EMPRESA", company}}});
    s.push_back({"movement",
                 "SELECT /*PRG# 3287*/ SUM(DECODE(E.CODIGO_REGIAO_UF,'DE',INFP.QUANTIDADE,0)) "
                 "DESTE_ESTADO,\nSUM(DECODE(E.CODIGO_REGIAO_UF,'DE',0,INFP.QUANTIDADE)) "
                 "OUTRO_ESTADO\nFROM KORVA_PEC.ORDEM_COMPRA_GADO OC, "
                 "KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP, KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,\n"
                 "KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_PEC.ESPECIE_GADO EG, KORVA_FIN.CEP CEP, "
                 "KORVA_FIN.CIDADE CI, KORVA_MAT.ESTADO E\n"
                 "WHERE OC.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO AND "
                 "NFP.ID_NOTA_FISCAL_PRODUTOR = INFP.ID_NOTA_FISCAL_PRODUTOR\n"
                 "AND INFP.ID_ESPECIE_GADO = EG.ID_ESPECIE_GADO AND NFP.ID_PROPRIEDADE_RURAL = "
                 "PR.ID_PROPRIEDADE_RURAL\nAND PR.CEP = CEP.CEP AND CEP.CODIGO_CIDADE = "
                 "CI.ID_CIDADE AND CI.UF = E.UF\n"
                 "AND OC.DATA_ABATE = :DATA_ABATE AND OC.TIPO_ABATE = :TIPO_ABATE AND "
                 "OC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                 "AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE "
                 "= 1) AND (EG.ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE)))",
                 {{"DATA_ABATE", d},
                  {"TIPO_ABATE", "P"},
                  {"CODIGO_EMPRESA", company},
                  {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"ID_GRUPO_ESPECIE", group}}});
    s.push_back(
        {"bulletin header and own-state lines",
         "SELECT /*PRG# 3287*/ "
         "SUBSTR(T.NUMERO_BOLETIM_ANTERIOR,1,3),SUBSTR(T.NUMERO_BOLETIM_ANTERIOR,5,4),\n"
         "T.*, NVL(korva_pec.pkg_boletim_abate.saldo_proximo_boletim(T.CODIGO_EMPRESA, "
         "SUBSTR(T.NUMERO_BOLETIM_ANTERIOR,5,4), SUBSTR(T.NUMERO_BOLETIM_ANTERIOR,1,3), "
         ":p_tipo_abate), 0) SALDO_BOLETIM_ANTERIOR\n"
         "FROM (SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_EMPRESA, "
         "E.ENDERECO||' '||E.NUMERO ENDERECO, E.CIDADE, E.CAE, E.CNAE, E.CGC, E.UF, "
         "E.INSCRICAO_ESTADUAL,\n"
         "NVL(P.BOLETIM_ABATE_PORTARIA_CAT, E.PORTARIA_CAT ) PORTARIA_CAT,\n"
         "NVL(P.BOLETIM_ABATE_PORTARIA_CAT_ANO, E.ANO_PORTARIA_CAT ) ANO_PORTARIA_CAT,\n"
         "TO_CHAR(BA.NUMERO, '000')||'/'||BA.ANO NUMERO_ANO,\n"
         "(SELECT TRIM(TO_CHAR(B2.NUMERO, '000')||'/'||B2.ANO) FROM KORVA_PEC.BOLETIM_ABATE B2 "
         "WHERE B2.ID_BOLETIM_ABATE = (SELECT MAX(B3.ID_BOLETIM_ABATE) FROM "
         "KORVA_PEC.BOLETIM_ABATE B3 WHERE B3.CODIGO_EMPRESA = BA.CODIGO_EMPRESA AND "
         "B3.ID_GRUPO_ESPECIE = BA.ID_GRUPO_ESPECIE AND B3.ID_BOLETIM_ABATE < "
         "BA.ID_BOLETIM_ABATE)) NUMERO_BOLETIM_ANTERIOR,\n"
         "NVL(BA.QTDE_SAIDA_EMPE,0) QTDE_SAIDA_EMPE, NVL(BA.QUANTIDADE_SAIDA1,0) "
         "QUANTIDADE_SAIDA1, NVL(BA.QUANTIDADE_SAIDA2,0) QUANTIDADE_SAIDA2,\n"
         "BA.DESCRICAO_SAIDA1, BA.DESCRICAO_SAIDA2, BA.DATA, BA.OBSERVACAO,\n"
         "NVL(RB.LOCALIDADE_UF,'DE') LOCALIDADE_UF, RB.DESCRICAO_ESPECIE_GRUPO, "
         "RB.DESCRICAO_ESPECIE_GADO, RB.QUANTIDADE, RB.VALOR_UNITARIO, RB.VALOR_TOTAL, "
         "RB.PESO, RB.VALOR_CREDITO,\n"
         "SUM(RB.QUANTIDADE) OVER() TOTAL_QUANTIDADE, SUM(RB.VALOR_TOTAL) OVER() "
         "TOTAL_VALOR_TOTAL, SUM(RB.PESO) OVER() TOTAL_PESO, SUM(RB.VALOR_CREDITO) OVER() "
         "TOTAL_VALOR_CREDITO\n"
         "FROM KORVA_PEC.BOLETIM_ABATE BA\n"
         "JOIN KORVA_FIS.EMPRESA E ON BA.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
         "JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
         "LEFT JOIN (SELECT * FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE LOCALIDADE_UF = "
         "'DE') RB ON RB.ID_BOLETIM_ABATE = BA.ID_BOLETIM_ABATE\n"
         "WHERE BA.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE) T",
         {{"p_tipo_abate", "P"}, {"ID_BOLETIM_ABATE", bulletin}}});
    s.push_back({"other-state lines",
                 "SELECT /*PRG# 3287*/ DB.LOCALIDADE_UF, DB.DESCRICAO_ESPECIE_GADO, DB.QUANTIDADE, "
                 "DB.VALOR_UNITARIO, DB.VALOR_TOTAL, DB.PESO, DB.VALOR_CREDITO, SUM(DB.QUANTIDADE) "
                 "OVER() TOTAL_QUANTIDADE, SUM(DB.VALOR_TOTAL) OVER() TOTAL_VALOR_TOTAL, "
                 "SUM(DB.PESO) OVER() TOTAL_PESO, SUM(DB.VALOR_CREDITO) OVER() "
                 "TOTAL_VALOR_CREDITO FROM KORVA_PEC.REL_BOLETIM_ABATE DB WHERE DB.LOCALIDADE_UF "
                 "= 'FE' AND DB.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
                 {{"ID_BOLETIM_ABATE", bulletin}}});
    s.push_back({"producer invoices",
                 "SELECT /*PRG# 3287*/ NFP.NUMERO_NOTA_FISCAL_PRODUTOR,\nNFP.DATA_EMISSAO,\n"
                 "NFP.SERIE,\nNFP.ALIQUOTA_ICMS,\nCID.DESCRICAO CIDADE,\nCID.UF,\n"
                 "SUM(NFP.VALOR_TOTAL) OVER() SOMA_BASE_CALCULO,\nSUM(NFP.VALOR_ICMS) OVER() "
                 "SOMA_VALOR_ICMS\nFROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP, KORVA_FIN.CIDADE CID, "
                 "KORVA_PEC.ORDEM_COMPRA_GADO OCG, KORVA_FIN.CEP, KORVA_PEC.PROPRIEDADE_RURAL PPR\n"
                 "WHERE NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO AND "
                 "NFP.ID_PROPRIEDADE_RURAL = PPR.ID_PROPRIEDADE_RURAL AND PPR.CEP = CEP.CEP AND "
                 "CEP.CODIGO_CIDADE = CID.ID_CIDADE\nAND OCG.ID_ORDEM_COMPRA_GADO = :OC AND "
                 "NFP.ID_ENTIDADE = :ENTIDADE AND OCG.TIPO_ABATE = :TIPO_ABATE AND "
                 "PPR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE\nORDER BY "
                 "NFP.NUMERO_NOTA_FISCAL_PRODUTOR",
                 {{"OC", 1.0}, {"ENTIDADE", 1.0}, {"TIPO_ABATE", "P"}, {"ID_PROPRIEDADE", 1.0}}});
    s.push_back({"statement report",
                 "SELECT /*PRG# 3287*/ EM.RAZAO_SOCIAL, EM.ENDERECO||' '||EM.NUMERO ENDERECO, "
                 "EM.CIDADE, EM.CNAE, EM.CGC, EM.INSCRICAO_ESTADUAL, "
                 "TO_CHAR(TO_DATE(BA.DATA),'YYYY') ANO, TO_CHAR(RD.DATA_ICMS,'DD/MM') DATA_ICMS, "
                 "RD.ESPECIE_ICMS, RD.SERIE_ICMS, RD.DOCUMENTO_ICMS, RD.CIDADE_ICMS, RD.UF, "
                 "RD.BASE_CALCULO, RD.ALIQUOTA_ICMS, RD.ICMS_PAGO, RD.NUMERO_NFE, RD.SERIE, "
                 "RD.VALOR_OPERACAO, RD.ICMS_INCIDENTE, RD.CONTA_GRAFICA, SUM(RD.CONTA_GRAFICA) "
                 "OVER() TOTAL_CONTA_GRAFICA FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS RD, "
                 "KORVA_PEC.BOLETIM_ABATE BA, KORVA_FIS.EMPRESA EM WHERE RD.ID_BOLETIM_ABATE = "
                 "BA.ID_BOLETIM_ABATE AND BA.CODIGO_EMPRESA = EM.CODIGO_EMPRESA AND "
                 "BA.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE ORDER BY RD.NUMERO_NFE",
                 {{"ID_BOLETIM_ABATE", bulletin}}});
    // Deleting a bulletin, children first.
    for (const char* del :
         {"delete korva_pec.rel_boletim_abate rb  where rb.id_boletim_abate = :id_boletim_abate",
          "delete korva_pec.boletim_abate_certificado bac  where bac.id_boletim_abate = "
          ":id_boletim_abate",
          "delete korva_pec.rel_demonstrativo_icms rdi   where rdi.id_boletim_abate = "
          ":id_boletim_abate",
          "delete /*PRG# 3287*/ from KORVA_PEC.BOLETIM_ABATE where ID_BOLETIM_ABATE = "
          ":OLD_ID_BOLETIM_ABATE"})
        s.push_back({del,
                     del,
                     {{"id_boletim_abate", bulletin}, {"OLD_ID_BOLETIM_ABATE", bulletin}},
                     false});
    return s;
}
