// The role KORVA_USER. Its password is a setting of the database, kept only
// as a salted SHA-256 hash; the secret itself is never stored or shown.

#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/Catalog.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace suitedb {

using namespace detail;

namespace {

const QString kRoleName = QStringLiteral("KORVA_USER");
const QString kHashSetting = QStringLiteral("ROLE_KORVA_USER_HASH");

QByteArray randomBytes(int n) {
    QByteArray bytes(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) bytes[i] = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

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

bool passwordMatches(db::Connection& conn, const QString& secret) {
    // Stored as "sha256$<salt hex>$<hash hex>".
    const QStringList parts = toText(setting(conn, kHashSetting)).split(QLatin1Char('$'));
    if (parts.size() != 3 || parts[0] != QLatin1String("sha256")) return false;
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    return sameBytes(digest(salt, secret), QByteArray::fromHex(parts[2].toLatin1()));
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
    const QByteArray salt = randomBytes(16);
    setSetting(conn, kHashSetting,
               QStringLiteral("sha256$%1$%2")
                   .arg(QString::fromLatin1(salt.toHex()),
                        QString::fromLatin1(digest(salt, secret).toHex())));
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
