#pragma once
// Free helpers that the module's windows share. Each database helper runs one
// statement on its own short-lived query on the connection "Data_Base".

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace db {
class Query;
}

// Corporate name of a company in capitals (letters a-z only), "<Todas>" for
// a code of 0 or below, "" for an unknown code.
QString NomeEmpresa(double codigoEmpresa);

// Logo of the session's current company, or nullptr when there is none or it
// cannot be read. Never raises.
std::unique_ptr<QImage> LogotipoEmpresa();

// Company current in the database session (0 when none).
int EmpresaAtual();

// Next value of a database sequence. The name, blanks around it ignored, must
// be a plain sequence name, optionally schema-qualified; anything else, and a
// sequence the database reports missing, raise "Sequence <name> não existe!".
// Any other failure passes in the database's words.
double ProximoSequencial(const QString& nomeSequence);

// The database server's current date and time.
QDateTime DataHoraServidor();

// True when the current row of the query holds changes (see the .cpp).
bool RegistroAlterado(const db::Query* query);

// The conditional value: a copy of a when the condition converts to true, else of b.
QVariant IIf(const QVariant& condition, const QVariant& a, const QVariant& b);

// Portuguese name of a month, 1 to 12.
QString NomeMes(std::uint8_t mes);
