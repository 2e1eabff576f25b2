// The Oracle-dialect adapter on any statement text, for both engines it
// writes for. Properties: the tokens cover the text exactly, in order; the
// adapter either answers or refuses with db::Error (anything else escaping,
// or a crash, is a finding).

#include "fuzz/FuzzSupport.h"
#include "platform/db/Types.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString sql = fuzz::restAsText(in);

    try {
        const db::dialect::Tokens tokens = db::dialect::tokenize(sql);
        QString joined;
        for (const db::dialect::Token& t : tokens.list) {
            fuzz::check(!t.text.isEmpty(), "no token is empty", sql);
            joined += t.text;
        }
        fuzz::check(joined == sql, "the tokens cover the text", sql);
    } catch (const db::Error&) {
    }
    for (db::dialect::Target target :
         {db::dialect::Target::Sqlite, db::dialect::Target::Postgres}) {
        try {
            (void)db::dialect::makePlan(sql, target);
        } catch (const db::Error&) {
        }
    }
    return 0;
}
