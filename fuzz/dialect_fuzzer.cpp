// The Oracle-dialect adapter on any statement text, for both engines it
// writes for. Properties: the tokens cover the text exactly, in order; the
// adapter either answers or refuses with db::Error (anything else escaping,
// or a crash, is a finding).

#include "fuzz/FuzzSupport.h"
#include "platform/db/Types.h"
#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString sql = fuzz::restAsText(in);

    try {
        const db::sqlite::Tokens tokens = db::sqlite::tokenize(sql);
        QString joined;
        for (const db::sqlite::Token& t : tokens.list) {
            fuzz::check(!t.text.isEmpty(), "no token is empty", sql);
            joined += t.text;
        }
        fuzz::check(joined == sql, "the tokens cover the text", sql);
    } catch (const db::Error&) {
    }
    for (db::sqlite::Target target : {db::sqlite::Target::Sqlite, db::sqlite::Target::Postgres}) {
        try {
            (void)db::sqlite::makePlan(sql, target);
        } catch (const db::Error&) {
        }
    }
    return 0;
}
