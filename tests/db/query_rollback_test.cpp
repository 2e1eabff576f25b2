// Cached updates and the transaction around them: a rollback gives the
// applied changes back to the cache as unapplied ones, so that CancelUpdates
// shows the rows as the database holds them and a new apply carries them all.

#include "query_fixture.h"

#include <functional>

namespace {

using db::UpdateStatus;

class QueryRollbackTest : public dbtest::QueryFixture {
protected:
    // Visible rows of the query as "ID|NOME|VALOR", in the layout of items().
    static QStringList rows(db::Query& q) {
        QStringList out;
        const int keep = q.RecNo();
        for (q.First(); !q.Eof(); q.Next()) {
            const db::Field& valor = q.FieldByName("VALOR");
            out << QStringLiteral("%1|%2|%3")
                       .arg(q.FieldByName("ID").AsFloat())
                       .arg(q.FieldByName("NOME").AsString())
                       .arg(valor.IsNull() ? QStringLiteral("-")
                                           : QString::number(valor.AsFloat()));
        }
        q.SetRecNo(keep);
        return out;
    }
    // True when every visible row is unmodified and holds its old values.
    static bool matchesItsOldValues(db::Query& q) {
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.RecordUpdateStatus() != UpdateStatus::Unmodified) return false;
            for (int i = 0; i < q.FieldCount(); ++i)
                if (q.Fields(i).Value() != q.Fields(i).OldValue()) return false;
        }
        return true;
    }
};

using Change = std::function<void(db::Query&)>;

void deleteTwo(db::Query& q) {
    q.Locate("ID", 2);
    q.Delete();
}
void modifyOne(db::Query& q) {
    q.Locate("ID", 1);
    q.Edit();
    q.FieldByName("NOME").SetValue("mudado");
    q.FieldByName("VALOR").SetValue(9);
    q.Post();
}
void insertFour(db::Query& q) {
    q.Append();
    q.FieldByName("ID").SetValue(4);
    q.FieldByName("NOME").SetValue("quatro");
    q.Post();
}

struct RollbackCase {
    const char* name;
    // The clerk's changes; a change list may apply part of them on its way,
    // inside the same transaction.
    Change change;
    QStringList applied;  // the table once every change reached it
};

void PrintTo(const RollbackCase& c, std::ostream* os) {
    *os << c.name;
}

class RollbackCaseTest : public QueryRollbackTest,
                         public ::testing::WithParamInterface<std::tuple<RollbackCase, bool>> {
protected:
    const RollbackCase& change() const { return std::get<0>(GetParam()); }
    // True: the apply itself fails at its last change, a new row whose key
    // is taken; false: it succeeds, and what follows it in the transaction fails.
    bool applyFails() const { return std::get<1>(GetParam()); }

    // Runs the changes in a transaction that ends in a rollback.
    void changeApplyAndRollBack(db::Query& q) {
        database->StartTransaction();
        change().change(q);
        if (applyFails()) {
            q.Append();
            q.FieldByName("ID").SetValue(3);
            q.FieldByName("NOME").SetValue("repetido");
            q.Post();
            EXPECT_THROW(q.ApplyUpdates(), db::Error);
        } else {
            q.ApplyUpdates();
        }
        database->Rollback();
    }
};

TEST_P(RollbackCaseTest, CancelUpdatesShowsTheRowsAsTheDatabaseHoldsThem) {
    const QStringList before = items();
    auto q = itemQuery();
    q->Open();
    changeApplyAndRollBack(*q);
    EXPECT_EQ(items(), before);
    // The changes wait again, unless they cancelled each other out.
    EXPECT_EQ(q->UpdatesPending(), applyFails() || change().applied != before);
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(rows(*q), before);
    EXPECT_TRUE(matchesItsOldValues(*q));
    // Nothing is left to carry: a new apply changes nothing.
    q->ApplyUpdates();
    EXPECT_EQ(items(), before);
}

TEST_P(RollbackCaseTest, ANewApplyCarriesEveryChangeAgain) {
    auto q = itemQuery();
    q->Open();
    changeApplyAndRollBack(*q);
    if (applyFails()) {
        // The clerk drops the row that failed.
        q->Last();
        q->Delete();
    }
    database->StartTransaction();
    q->ApplyUpdates();
    database->Commit();
    EXPECT_EQ(items(), change().applied);
    q->CommitUpdates();
    EXPECT_EQ(rows(*q), change().applied);
    EXPECT_TRUE(matchesItsOldValues(*q));
}

const RollbackCase kRollbackCases[] = {
    {"DeleteRow", deleteTwo, {"1|um|1.5", "3|tres|-"}},
    {"ModifyRow", modifyOne, {"1|mudado|9", "2|dois|2.5", "3|tres|-"}},
    {"InsertRow", insertFour, {"1|um|1.5", "2|dois|2.5", "3|tres|-", "4|quatro|-"}},
    {"EveryKind",
     [](db::Query& q) {
         modifyOne(q);
         deleteTwo(q);
         insertFour(q);
     },
     {"1|mudado|9", "3|tres|-", "4|quatro|-"}},
    {"ModifyAppliedThenDeleted",
     [](db::Query& q) {
         modifyOne(q);
         q.ApplyUpdates();
         q.Locate("ID", 1);
         q.Delete();
     },
     {"2|dois|2.5", "3|tres|-"}},
    {"KeyChangedAppliedThenDeleted",
     [](db::Query& q) {
         q.Edit();
         q.FieldByName("ID").SetValue(10);
         q.Post();
         q.ApplyUpdates();
         q.Locate("ID", 10);
         q.Delete();
     },
     {"2|dois|2.5", "3|tres|-"}},
    {"InsertAppliedThenModified",
     [](db::Query& q) {
         insertFour(q);
         q.ApplyUpdates();
         q.Edit();
         q.FieldByName("VALOR").SetValue(4);
         q.Post();
     },
     {"1|um|1.5", "2|dois|2.5", "3|tres|-", "4|quatro|4"}},
    {"InsertAppliedThenDeleted",
     [](db::Query& q) {
         insertFour(q);
         q.ApplyUpdates();
         q.Locate("ID", 4);
         q.Delete();
     },
     {"1|um|1.5", "2|dois|2.5", "3|tres|-"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RollbackCaseTest,
                         ::testing::Combine(::testing::ValuesIn(kRollbackCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_ApplyFails" : "_LaterFailure");
                         });

TEST_F(QueryRollbackTest, ChangesOfAnEndedTransactionStayApplied) {
    auto q = itemQuery();
    q->Open();
    const auto applyDelete = [&](int id) {
        q->Locate("ID", id);
        q->Delete();
        q->ApplyUpdates();
    };

    // Committed, then a later transaction rolls back: the delete stays.
    database->StartTransaction();
    applyDelete(2);
    database->Commit();
    database->StartTransaction();
    modifyOne(*q);
    q->ApplyUpdates();
    database->Rollback();
    q->CancelUpdates();
    EXPECT_EQ(items(), (QStringList{"1|um|1.5", "3|tres|-"}));
    EXPECT_EQ(rows(*q), items());

    // Applied outside any transaction: there is nothing a rollback undoes.
    applyDelete(3);
    database->Rollback();
    q->CancelUpdates();
    EXPECT_EQ(items(), QStringList{"1|um|1.5"});
    EXPECT_EQ(rows(*q), items());

    // Committed by a block of its own: a later rollback finds nothing to undo.
    insertFour(*q);
    database->StartTransaction();
    q->ApplyUpdates();
    auto commit = query("BEGIN COMMIT; END;");
    commit->ExecSQL();
    database->StartTransaction();
    database->Rollback();
    q->CancelUpdates();
    EXPECT_EQ(items(), (QStringList{"1|um|1.5", "4|quatro|-"}));
    EXPECT_EQ(rows(*q), items());
}

}  // namespace
