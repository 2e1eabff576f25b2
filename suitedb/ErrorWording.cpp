// korva.pkg_erro.mensagem_erro: the user's wording of a raw database error,
// driven by the rules of REGRA_MENSAGEM_ERRO.

#include "suitedb/SuiteDb_p.h"

#include "platform/db/Catalog.h"

namespace suitedb::detail {

namespace {

db::Value wordError(db::Connection& conn, const QVariantList& args) {
    if (db::isNull(args.value(0))) return {};
    const QString raw = args.value(0).toString();
    const auto rules = conn.select(
        QStringLiteral("SELECT PADRAO, MENSAGEM FROM REGRA_MENSAGEM_ERRO ORDER BY ORDEM"));
    for (const QVariantList& rule : rules) {
        const QString pattern = toText(rule.value(0));
        const qsizetype at = raw.indexOf(pattern, 0, Qt::CaseInsensitive);
        if (pattern.isEmpty() || at < 0) continue;
        // The detail is what follows the pattern on its line ("T.COLUNA").
        QString detail = raw.mid(at + pattern.size());
        detail = detail.left(detail.indexOf(QLatin1Char('\n'))).trimmed();
        QString message = toText(rule.value(1));
        message.replace(QLatin1String("%1"), detail);
        return message;
    }
    return raw;
}

}  // namespace

void registerErrorWording() {
    db::Catalog::instance().addFunction(QStringLiteral("KORVA.PKG_ERRO.MENSAGEM_ERRO"), 1, 1,
                                        wordError);
}

}  // namespace suitedb::detail
