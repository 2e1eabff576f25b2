// Reference data of the demo database: states, cities, species, price
// lists, producers, companies with their parameters, and the users.

#include "suitedb/DemoData_p.h"

#include "suitedb/SuiteDb.h"
#include "suitedb/demologo/DemoLogo.h"

#include <cmath>

namespace suitedb::demo {

// Provides the prepared INSERT used throughout the generator and writes the master data that
// purchases refer to. insertReference stores states, cities, species, price lists and producers,
// then companies and users, and returns in memory the part the purchases need. It opens no
// transaction of its own; generateDemo wraps it in one. Random draws come from the caller's
// source, so a change in their number here also shifts the purchases generated later.
Insert::Insert(db::Connection& conn, const QString& table, const QStringList& columns) {
    QStringList binds;
    for (const QString& c : columns) binds.append(QLatin1Char(':') + c);
    stmt_ = conn.backend().prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), binds.join(QStringLiteral(", "))));
    const QStringList& names = stmt_->paramNames();
    // Records which statement parameter belongs to each column, so run can take values in column
    // order whatever the order of paramNames(). The lookup is by upper-case name.
    for (const QString& c : columns) indexOfColumn_.push_back(int(names.indexOf(c.toUpper())));
}

// Values pair with columns by position. A list that is too short binds invalid variants to the
// remaining columns, and surplus values are ignored.
void Insert::run(const QVariantList& values) {
    stmt_->reset();
    for (size_t i = 0; i < indexOfColumn_.size(); ++i)
        stmt_->bind(indexOfColumn_[i], values.value(qsizetype(i)), db::ParamType::Unknown);
    // Steps the statement to its end; the body is empty because an INSERT has no rows to hand
    // back.
    while (stmt_->next()) {
    }
}

// Scales the species' price by the state and rounds to the nearest ten: 4950 at factor 0.94 is
// 4653, listed as 4650. An unknown state counts as factor 1.0 and an unknown species gives 0. The
// price list table and the order items both use this, so they agree.
double Reference::priceList(const QString& uf, int speciesId) const {
    for (const Species& s : species)
        if (s.id == speciesId)
            return std::round(s.pricePerHead * stateFactor.value(uf, 1.0) / 10) * 10;
    return 0;
}

namespace {

struct StateRow {
    const char* uf;
    const char* name;
};
const StateRow kStates[] = {
    {"AC", "Acre"},
    {"AL", "Alagoas"},
    {"AM", "Amazonas"},
    {"AP", "Amapá"},
    {"BA", "Bahia"},
    {"CE", "Ceará"},
    {"DF", "Distrito Federal"},
    {"ES", "Espírito Santo"},
    {"GO", "Goiás"},
    {"MA", "Maranhão"},
    {"MG", "Minas Gerais"},
    {"MS", "Mato Grosso do Sul"},
    {"MT", "Mato Grosso"},
    {"PA", "Pará"},
    {"PB", "Paraíba"},
    {"PE", "Pernambuco"},
    {"PI", "Piauí"},
    {"PR", "Paraná"},
    {"RJ", "Rio de Janeiro"},
    {"RN", "Rio Grande do Norte"},
    {"RO", "Rondônia"},
    {"RR", "Roraima"},
    {"RS", "Rio Grande do Sul"},
    {"SC", "Santa Catarina"},
    {"SE", "Sergipe"},
    {"SP", "São Paulo"},
    {"TO", "Tocantins"},
};

struct CityRow {
    const char* name;
    const char* uf;
};
// A city's id is its position here, counted from 1. A new state also needs entries in
// interstateRate and stateFactor: without them it falls back to rate 12 and factor 1.0, and gets
// no price list rows.
const CityRow kCities[] = {
    {"PRESIDENTE PRUDENTE", "SP"},
    {"ARAÇATUBA", "SP"},
    {"BARRETOS", "SP"},
    {"SÃO JOSÉ DO RIO PRETO", "SP"},
    {"MARÍLIA", "SP"},
    {"ANDRADINA", "SP"},
    {"CAMPO GRANDE", "MS"},
    {"TRÊS LAGOAS", "MS"},
    {"DOURADOS", "MS"},
    {"CUIABÁ", "MT"},
    {"RONDONÓPOLIS", "MT"},
    {"RIO VERDE", "GO"},
    {"JATAÍ", "GO"},
    {"UBERABA", "MG"},
    {"UBERLÂNDIA", "MG"},
    {"UMUARAMA", "PR"},
    {"PARANAVAÍ", "PR"},
};

// Names and towns are indexed together by insertCompanies, which has the length of four written
// into its arithmetic. The towns all lie in the home state that is stored with the company.
const char* const kCompanyNames[] = {
    "Frigorífico Vale do Paranapanema Ltda",
    "Frigorífico Alta Paulista Ltda",
    "Frigorífico Rio Grande Ltda",
    "Frigorífico Campos do Oeste Ltda",
};
const char* const kCompanyTowns[] = {"PRESIDENTE PRUDENTE", "ARAÇATUBA", "BARRETOS", "MARÍLIA"};

// insertReference draws from these two lists with fixed upper bounds, 11 and 10, which must follow
// any change in their lengths.
const char* const kFirstNames[] = {"JOÃO",   "MARIA", "JOSÉ", "ANTÔNIO",   "FRANCISCO", "ANA",
                                   "CARLOS", "PAULO", "LUIZ", "SEBASTIÃO", "MARCOS",    "RITA"};
const char* const kLastNames[] = {"SILVA",    "SANTOS", "OLIVEIRA", "SOUZA",     "PEREIRA", "LIMA",
                                  "FERREIRA", "ALVES",  "RIBEIRO",  "GONÇALVES", "CARVALHO"};

// Returns text because leading zeros must survive. The digits are purely random, with no check
// digits worked out.
QString digits(Random& random, int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(u'0' + random.between(0, 9));
    return s;
}

void insertCompanies(db::Connection& conn, Random& random, int companies, const QString& state) {
    Insert company(
        conn, QStringLiteral("KORVA_FIS.EMPRESA"),
        {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "UF", "ENDERECO", "NUMERO", "CIDADE", "CAE", "CNAE",
         "CGC", "INSCRICAO_ESTADUAL", "PORTARIA_CAT", "ANO_PORTARIA_CAT", "LOGOTIPO"});
    Insert parameters(conn, QStringLiteral("KORVA_PEC.PARAMETROS"),
                      {"CODIGO_EMPRESA", "PORTARIA_BOLETIM_ABATE", "BOLETIM_ABATE_PORTARIA_CAT",
                       "BOLETIM_ABATE_PORTARIA_CAT_ANO"});
    // The last company is the one the clerk may not see.
    for (int code = 1; code <= companies + 1; ++code) {
        // Towns repeat after the fourth company while names switch to a numbered pattern: company
        // 5 is in the first town and is called "Frigorífico Unidade 5 Ltda".
        const int k = (code - 1) % 4;
        const QString name = code <= 4 ? QString::fromUtf8(kCompanyNames[k])
                                       : QStringLiteral("Frigorífico Unidade %1 Ltda").arg(code);
        company.run({double(code), name, state,
                     QStringLiteral("Rodovia SP-%1, km %2").arg(270 + code * 10).arg(12 + code),
                     QString::number(100 + code), QString::fromUtf8(kCompanyTowns[k]),
                     QStringLiteral("20.11-2"), QStringLiteral("1011-2/01"), digits(random, 14),
                     digits(random, 12), double(10 + code), 2019.0,
                     code == 1 ? QVariant(detail::demoLogoBitmap()) : QVariant()});
        // The second company prints the ordinance form and its own ordinance.
        const bool ordinance = code == 2;
        // The other companies get flag 0 and null ordinance numbers. When only one visible company
        // is asked for, code 2 is the hidden one, so the ordinance settings land there.
        parameters.run({double(code), ordinance ? 1.0 : 0.0,
                        ordinance ? QVariant(42.0) : QVariant(),
                        ordinance ? QVariant(2021.0) : QVariant()});
    }
}

// The viewer is linked to every company but has all three NO_ flags set; the clerk has none set
// and lacks the link to the last company. Both default to company 1.
void insertUsers(db::Connection& conn, int companies) {
    Insert user(
        conn, QStringLiteral("USUARIO"),
        {"NOME", "NOME_COMPLETO", "NO_INSERT", "NO_UPDATE", "NO_DELETE", "CODIGO_EMPRESA_PADRAO"});
    Insert sees(conn, QStringLiteral("USUARIO_EMPRESA"), {"NOME", "CODIGO_EMPRESA"});
    user.run({kDemoClerk, QStringLiteral("Escriturário fiscal"), 0.0, 0.0, 0.0, 1.0});
    user.run({kDemoViewer, QStringLiteral("Consulta"), 1.0, 1.0, 1.0, 1.0});
    for (int code = 1; code <= companies + 1; ++code) {
        if (code <= companies) sees.run({kDemoClerk, double(code)});
        sees.run({kDemoViewer, double(code)});
    }
}

}  // namespace

// The order of the steps matters: priceList needs the species and state factors, and producers
// keep pointers into ref.cities, so that vector must be complete before the first producer is
// made.
Reference insertReference(db::Connection& conn, Random& random, int companies) {
    Reference ref;
    ref.homeState = QStringLiteral("SP");
    // The zero for the home state is deliberate data, not a gap: a missing entry would be read as
    // 12 by the purchases.
    ref.interstateRate = {{"MS", 7}, {"MT", 7}, {"GO", 7}, {"MG", 12}, {"PR", 12}, {"SP", 0}};
    ref.stateFactor = {{"SP", 1.0},  {"MS", 0.94}, {"MT", 0.9},
                       {"GO", 0.93}, {"MG", 0.97}, {"PR", 0.98}};

    Insert state(conn, QStringLiteral("KORVA_MAT.ESTADO"), {"UF", "NOME", "CODIGO_REGIAO_UF"});
    // All states are stored, though the cities cover only six of them. The home state gets region
    // DE and the rest FE.
    for (const StateRow& s : kStates)
        state.run(
            {QLatin1String(s.uf), QString::fromUtf8(s.name),
             QLatin1String(s.uf) == ref.homeState ? QStringLiteral("DE") : QStringLiteral("FE")});

    Insert city(conn, QStringLiteral("KORVA_FIN.CIDADE"), {"ID_CIDADE", "DESCRICAO", "UF"});
    Insert cep(conn, QStringLiteral("KORVA_FIN.CEP"), {"CEP", "CODIGO_CIDADE"});
    int id = 0;
    for (const CityRow& c : kCities) {
        ++id;
        // Gives every city its own eight-digit code, 10001010 for the first. Properties store only
        // this code, so the CEP table is what leads from a property to its city.
        ref.cities.push_back({id, QString::fromUtf8(c.name), QLatin1String(c.uf),
                              QStringLiteral("%1").arg(10000000 + id * 1010, 8, 10, QChar(u'0'))});
        city.run({double(id), ref.cities.back().name, ref.cities.back().uf});
        cep.run({ref.cities.back().cep, double(id)});
    }

    Insert group(conn, QStringLiteral("KORVA_PEC.GRUPO_ESPECIE"),
                 {"ID_GRUPO_ESPECIE", "DESCRICAO"});
    group.run({1.0, QStringLiteral("BOVINOS")});
    group.run({2.0, QStringLiteral("BUBALINOS")});
    // Keep the ids consecutive from 1 and in this order, since Generator::speciesById uses them as
    // positions and Generator::day picks species by number.
    ref.species = {{1, 1, QStringLiteral("BOI"), 290, 6000},
                   {2, 1, QStringLiteral("VACA"), 240, 4950},
                   {3, 1, QStringLiteral("NOVILHA"), 225, 4600},
                   {4, 2, QStringLiteral("BÚFALO"), 280, 5200},
                   {5, 2, QStringLiteral("BÚFALA"), 240, 4300}};
    Insert species(conn, QStringLiteral("KORVA_PEC.ESPECIE_GADO"),
                   {"ID_ESPECIE_GADO", "ID_GRUPO_ESPECIE", "DESCRICAO"});
    for (const Species& s : ref.species) species.run({double(s.id), double(s.group), s.name});

    Insert pauta(conn, QStringLiteral("KORVA_PEC.PAUTA_COMPRA_GADO"),
                 {"UF", "ID_ESPECIE_GADO", "VALOR_PAUTA", "DESCONTO_ICMS"});
    const QHash<QString, double> discount{{"MT", 5}, {"MG", 10}};
    // QHash has no fixed order, so the rows may go in differently from run to run. Their content
    // is unaffected, as no random draw happens in this loop.
    for (auto it = ref.stateFactor.begin(); it != ref.stateFactor.end(); ++it)
        for (const Species& s : ref.species)
            pauta.run({it.key(), double(s.id), ref.priceList(it.key(), s.id),
                       discount.value(it.key(), 0)});

    Insert entity(conn, QStringLiteral("KORVA_VEN.ENTIDADE"),
                  {"ID_ENTIDADE", "NOME", "CPF_CNPJ", "REGIME_ESPECIAL"});
    Insert supplier(conn, QStringLiteral("KORVA_MAT.FORNECEDOR"),
                    {"CODIGO_FORNECEDOR", "ID_ENTIDADE"});
    Insert property(conn, QStringLiteral("KORVA_PEC.PROPRIEDADE_RURAL"),
                    {"ID_PROPRIEDADE_RURAL", "NOME", "CEP"});
    // The loop number serves as both entity and property id, while the supplier code is offset by
    // 1000: producer 7 is supplier 1007.
    for (int p = 1; p <= 60; ++p) {
        // Cities are equally likely, and 6 of the 17 are in the home state, so roughly a third of
        // the producers end up in sameState.
        const City& c = ref.cities[size_t(random.between(0, int(ref.cities.size()) - 1))];
        const bool home = c.uf == ref.homeState;
        // Only producers from other states can have the special regime; for home producers the
        // chance is not even drawn. The last value is where the producer's invoice numbering
        // starts, and purchases advance it.
        Producer producer{
            p, 1000 + p, p, &c, !home && random.chance(0.25), random.between(1000, 90000)};
        entity.run({double(p),
                    QStringLiteral("%1 %2 %3")
                        .arg(QString::fromUtf8(kFirstNames[random.between(0, 11)]),
                             QString::fromUtf8(kLastNames[random.between(0, 10)]),
                             QString::fromUtf8(kLastNames[random.between(0, 10)])),
                    digits(random, 11), producer.specialRegime ? 1.0 : 0.0});
        supplier.run({double(producer.supplier), double(p)});
        property.run({double(p), QStringLiteral("FAZENDA %1").arg(p), c.cep});
        (home ? ref.sameState : ref.otherStates).push_back(producer);
    }
    insertCompanies(conn, random, companies, ref.homeState);
    insertUsers(conn, companies);
    // Returning the local keeps the producers' city pointers valid, since a move hands over the
    // vector's storage. A copy of Reference would have producers still pointing into the cities of
    // the source.
    return ref;
}

}  // namespace suitedb::demo
