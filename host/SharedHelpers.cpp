#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"

#include "host/HostStatements.h"
#include "platform/db/Query.h"

#include <array>

namespace {

QString upperAsciiOnly(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    }
    return out;
}

bool isIdentifierStart(QChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentifierPart(QChar c) {
    return isIdentifierStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

// A plain sequence name: identifier, optionally "schema.identifier". The name is
// pasted into the statement text, so nothing else may get through.
bool isPlainSequenceName(const QString& name) {
    const QStringList parts = name.split('.');
    if (parts.size() > 2) return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 128 || !isIdentifierStart(part.front())) return false;
        for (QChar c : part) {
            if (!isIdentifierPart(c)) return false;
        }
    }
    return true;
}

// Oracle's error code for a sequence that does not exist (or that the user
// may not see).
constexpr const char* kSequenceDoesNotExist = "ORA-02289";

// Trims blanks and control characters, as the clerks' names may carry both.
QString trimControl(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= ' ') ++b;
    while (e > b && s.at(e - 1).unicode() <= ' ') --e;
    return s.mid(b, e - b);
}

}  // namespace

QString NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
    auto q = host::moduleQuery(host::companyNameSql());
    q->ParamByName("empresa").SetAsFloat(codigoEmpresa);
    q->Open();
    if (q->IsEmpty()) return QString();
    return upperAsciiOnly(q->FieldByName("NOME").AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        auto q = host::moduleQuery(host::companyLogoSql());
        q->Open();
        if (q->IsEmpty() || q->FieldByName("LOGOTIPO").IsNull()) return nullptr;
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(q->FieldByName("LOGOTIPO").Value().toByteArray())) return nullptr;
        return image;
    } catch (const std::exception&) {
        // A missing or unreadable logo only leaves the report without it.
        return nullptr;
    }
}

int EmpresaAtual() {
    auto q = host::moduleQuery(host::currentCompanySql());
    q->Open();
    return q->FieldByName("EMPRESA").AsInteger();
}

double ProximoSequencial(const QString& nomeSequence) {
    const QString name = trimControl(nomeSequence);
    const db::Error missing(QStringLiteral("Sequence %1 não existe!").arg(name));
    // Text that is no sequence name cannot name an existing sequence.
    if (!isPlainSequenceName(name)) throw missing;
    try {
        auto q = host::moduleQuery(host::nextValueSql(name));
        q->Open();
        return q->FieldByName("SEQUENCIAL").AsFloat();
    } catch (const db::Error& e) {
        // Only the database's own "sequence does not exist" means a missing
        // sequence; a lost connection or a locked store keeps its words, so
        // that nobody goes looking for a sequence that is there.
        if (e.text().contains(QLatin1String(kSequenceDoesNotExist))) throw missing;
        throw;
    }
}

QDateTime DataHoraServidor() {
    auto q = host::moduleQuery(host::serverClockSql());
    q->Open();
    return q->FieldByName("Data").AsDateTime();
}

bool RegistroAlterado(const db::Query* query) {
    if (!query || !query->Active() || query->IsEmpty()) return false;
    auto* q = const_cast<db::Query*>(query);
    for (int i = 0; i < q->FieldCount(); ++i) {
        const db::Field& f = q->Fields(i);
        if (f.IsBlob()) {
            if (f.Modified()) return true;
        } else if (q->State() == db::DataSetState::Edit) {
            // Compared as text, so a null and an empty text count as equal.
            const auto text = [](const QVariant& v) {
                return db::isNull(v) ? QString() : v.toString();
            };
            if (text(f.Value()) != text(f.OldValue())) return true;
        } else if (q->State() == db::DataSetState::Insert) {
            if (!f.IsNull()) return true;
        }
    }
    return false;
}

QVariant IIf(const QVariant& condition, const QVariant& a, const QVariant& b) {
    return condition.toBool() ? a : b;
}

QString NomeMes(std::uint8_t mes) {
    static const std::array<const char*, 12> names = {
        "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf8(names[mes - 1]);
}
