#pragma once
// Internals of the demo data generator: the random source, the prepared
// inserts and the reference data the purchases draw on.

#include "platform/db/Backend.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QVariantMap>
#include <memory>
#include <random>
#include <vector>

namespace suitedb::demo {

// Deterministic for a seed on every platform (no library distributions).
class Random {
public:
    explicit Random(quint32 seed) : engine_(seed) {}
    int between(int low, int high) {  // inclusive
        return low + int(engine_() % quint32(high - low + 1));
    }
    double uniform() { return double(engine_()) / 4294967296.0; }
    bool chance(double p) { return uniform() < p; }

private:
    std::mt19937 engine_;
};

// One INSERT prepared once and run for every row with new bindings.
class Insert {
public:
    Insert(db::Connection& conn, const QString& table, const QStringList& columns);
    void run(const QVariantList& values);  // in the order of the columns

private:
    std::unique_ptr<db::Statement> stmt_;
    std::vector<int> indexOfColumn_;
};

struct City {
    int id;
    QString name, uf, cep;
};
struct Species {
    int id, group;
    QString name;
    double carcassKg, pricePerHead;
};
struct Producer {
    int entity, supplier, property;
    const City* city;
    bool specialRegime;
    int nextInvoice;
};

struct Reference {
    std::vector<City> cities;
    std::vector<Species> species;
    std::vector<Producer> sameState, otherStates;
    QString homeState;
    QHash<QString, double> interstateRate;  // by state of origin
    double priceList(const QString& uf, int species) const;
    QHash<QString, double> stateFactor;
};

// States, cities, species, price lists, producers, companies and users.
Reference insertReference(db::Connection& conn, Random& random, int companies);

}  // namespace suitedb::demo
