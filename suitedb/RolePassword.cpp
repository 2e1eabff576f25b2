// The role KORVA_USER. Its password is a setting of the database, kept only
// as an Argon2id hash (slow and memory-hard, so a copied database does not
// give the secret away); the secret itself is never stored or shown. A hash
// of the older kind (one round of salted SHA-256) still opens the role and
// is replaced by an Argon2id one when it does.

#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/Catalog.h"
#include "platform/files/SystemLibrary.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <sodium.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace suitedb {

using namespace detail;

namespace {

const QString kRoleName = QStringLiteral("KORVA_USER");
const QString kHashSetting = QStringLiteral("ROLE_KORVA_USER_HASH");

QByteArray digest(const QByteArray& salt, const QString& secret) {
    return QCryptographicHash::hash(salt + secret.toUtf8(), QCryptographicHash::Sha256);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// libsodium, opened the first time a password is hashed or checked: a
// session that never opens the role (a tool's query) does not load it.
struct Sodium {
    decltype(&::sodium_init) sodium_init;
    decltype(&::crypto_pwhash_str_alg) crypto_pwhash_str_alg;
    decltype(&::crypto_pwhash_str_verify) crypto_pwhash_str_verify;
};

const Sodium& sodium() {
    static const Sodium library = [] {
        files::SystemLibrary file("libsodium.so.23");
        Sodium s{};
        file.resolve(s.sodium_init, "sodium_init");
        file.resolve(s.crypto_pwhash_str_alg, "crypto_pwhash_str_alg");
        file.resolve(s.crypto_pwhash_str_verify, "crypto_pwhash_str_verify");
        if (!file.ok()) throw db::Error(file.error());
        if (s.sodium_init() < 0)
            throw db::Error(QStringLiteral("A biblioteca de senhas não iniciou."));
        return s;
    }();
    return library;
}

// "$argon2id$..." as libsodium writes it.
QString argon2Hash(const QString& secret) {
    const Sodium& s = sodium();
    const QByteArray bytes = secret.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // 19 MiB and two passes: the common floor for Argon2id, a few tens of
    // milliseconds for each session that opens the role.
    if (s.crypto_pwhash_str_alg(out, bytes.constData(), quint64(bytes.size()), 2,
                                size_t(19) * 1024 * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw db::Error(QStringLiteral("Sem memória para calcular o hash da senha."));
    return QString::fromLatin1(out);
}

// The older kind: "sha256$<salt hex>$<hash hex>".
bool sha256Matches(const QString& stored, const QString& secret) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 3 || parts[0] != QLatin1String("sha256")) return false;
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    return sameBytes(digest(salt, secret), QByteArray::fromHex(parts[2].toLatin1()));
}

bool passwordMatches(db::Connection& conn, const QString& secret) {
    const QString stored = toText(setting(conn, kHashSetting));
    if (stored.startsWith(QLatin1String("$argon2"))) {
        const Sodium& s = sodium();
        const QByteArray hash = stored.toLatin1();
        const QByteArray bytes = secret.toUtf8();
        return s.crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                          quint64(bytes.size())) == 0;
    }
    if (!sha256Matches(stored, secret)) return false;
    // Migrated on this use; a session that cannot write keeps the old hash,
    // which still opens the role.
    try {
        setSetting(conn, kHashSetting, argon2Hash(secret));
    } catch (const db::Error&) {
    }
    return true;
}

void setRole(db::Connection& conn, const QVariantList& args) {
    const QString role = toText(args.value(0)).toUpper();
    if (role != kRoleName)
        throw db::Error(QStringLiteral("ORA-01919: a função '%1' não existe").arg(role));
    if (isNullValue(args.value(1)) || !passwordMatches(conn, toText(args.value(1))))
        throw db::Error(
            QStringLiteral("ORA-01979: senha ausente ou inválida para a função '%1'").arg(role));
    conn.setSessionValue(kSessionRole, role);
}

}  // namespace

void setRolePassword(db::Connection& conn, const QString& secret) {
    if (secret.isEmpty())
        throw db::Error(QStringLiteral("A senha da função KORVA_USER não pode ser vazia."));
    setSetting(conn, kHashSetting, argon2Hash(secret));
}

void keepSecretsOutOfCoreDumps() {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

// Letters and digits only, beginning with a letter, so that it can be
// written unquoted after IDENTIFIED BY.
QString randomRolePassword() {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString secret;
    for (int i = 0; i < 24; ++i)
        secret += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(i == 0 ? 52 : 62)]);
    return secret;
}

namespace detail {

void registerRole() {
    db::Catalog::instance().addProcedure(QStringLiteral("SET ROLE"), setRole);
}

}  // namespace detail
}  // namespace suitedb
