// Editing states and cached updates: what reaches the database, what the
// cache holds after apply, cancel and failures.

#include "query_fixture.h"

namespace {

using db::DataSetState;
using db::UpdateStatus;

// Tests here compare two views: items() for what the table holds and cache() for what the query
// shows.
class QueryEditingTest : public dbtest::QueryFixture {
protected:
    // The starting rows in the form items() returns, "ID|NOME|VALOR", with "-" for a null VALOR.
    const QStringList original{"1|um|1.5", "2|dois|2.5", "3|tres|-"};

    // Visible rows of the query as "ID|NOME|status".
    static QStringList cache(db::Query& q) {
        // The last part is the numeric status: 0 for an untouched row, 1 for a modified one, 2 for
        // an inserted one. Deleted rows do not show up at all.
        QStringList out;
        // The walk moves the cursor, so the position is put back afterwards. Call it only while
        // browsing: moving off a row posts or drops an open edit and would change what is being
        // measured.
        const int keep = q.RecNo();
        for (q.First(); !q.Eof(); q.Next())
            out << QStringLiteral("%1|%2|%3")
                       .arg(q.FieldByName("ID").AsString(), q.FieldByName("NOME").AsString())
                       .arg(int(q.RecordUpdateStatus()));
        q.SetRecNo(keep);
        return out;
    }
};

TEST_F(QueryEditingTest, CachedChangesReachTheDatabaseOnlyOnApply) {
    auto q = itemQuery();
    q->Open();
    // Change the key itself: the update must find the row by :OLD_ID.
    q->Edit();
    EXPECT_EQ(q->State(), DataSetState::Edit);
    q->FieldByName("ID").SetValue(10);
    q->FieldByName("NOME").SetAsString("um2");
    q->Post();
    EXPECT_EQ(q->RecordUpdateStatus(), UpdateStatus::Modified);
    // Numeric fields hold doubles, so the integer 10 set above compares as 10.0 and the old key as
    // 1.0.
    EXPECT_EQ(q->FieldByName("ID").OldValue(), QVariant(1.0));
    EXPECT_EQ(q->FieldByName("ID").NewValue(), QVariant(10.0));
    q->Next();
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 2);
    // After a delete the cursor stands on the row that moved up, here row 3.
    EXPECT_EQ(q->FieldByName("ID").AsInteger(), 3);
    q->Append();
    q->FieldByName("ID").SetAsString("4");
    q->FieldByName("NOME").SetValue("quatro");
    // Text input takes a decimal comma: "4,25" reaches the table as 4.25.
    q->FieldByName("VALOR").SetAsString("4,25");
    q->Post();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(items(), original);

    q->ApplyUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    // The table is listed by ID, which puts 10 last, while the cache below keeps the changed row
    // in first place.
    EXPECT_EQ(items(), (QStringList{"3|tres|-", "4|quatro|4.25", "10|um2|1.5"}));
    // Applied changes keep their status until CommitUpdates; old values are now the database's.
    EXPECT_EQ(cache(*q), (QStringList{"10|um2|1", "3|tres|0", "4|quatro|2"}));
    q->First();
    EXPECT_EQ(q->FieldByName("ID").OldValue(), QVariant(10.0));
    // Nothing left to cancel: the applied delete stays deleted.
    q->CancelUpdates();
    EXPECT_EQ(q->RecordCount(), 3);
    // Only the statuses go back to 0; the rows and their order stay the same.
    q->CommitUpdates();
    EXPECT_EQ(cache(*q), (QStringList{"10|um2|0", "3|tres|0", "4|quatro|0"}));
    q->ApplyUpdates();  // nothing pending: no statement runs
    EXPECT_EQ(items(), (QStringList{"3|tres|-", "4|quatro|4.25", "10|um2|1.5"}));
}

// One cancel has to undo a modified, a deleted and an inserted row together with an edit that was
// never posted.
TEST_F(QueryEditingTest, CancelUpdatesUndoesEveryUnappliedChange) {
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetValue("mudou");
    q->Post();
    q->Next();
    q->Delete();
    // The delete left the cursor on row 3, so the new row takes position 2. Its NOME is never set,
    // hence the empty middle part in "7||2".
    q->Insert();  // before row 3
    q->FieldByName("ID").SetValue(7);
    q->Post();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(cache(*q), (QStringList{"1|mudou|1", "7||2", "3|tres|0"}));
    q->Edit();
    q->FieldByName("NOME").SetValue("em edição");
    q->CancelUpdates();
    EXPECT_EQ(q->State(), DataSetState::Browse);
    EXPECT_FALSE(q->UpdatesPending());
    // The deleted row comes back between its old neighbours, not at the end.
    EXPECT_EQ(cache(*q), (QStringList{"1|um|0", "2|dois|0", "3|tres|0"}));
    EXPECT_EQ(items(), original);
}

TEST_F(QueryEditingTest, DeletingAnEditedRowDropsTheEditAndCancelBringsItBack) {
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetValue("perdido");
    // Deleting in the middle of an edit throws the typed name away instead of posting it, so the
    // cancel below brings back "um" with status 0.
    q->Delete();
    EXPECT_EQ(q->State(), DataSetState::Browse);
    EXPECT_EQ(cache(*q), (QStringList{"2|dois|0", "3|tres|0"}));
    q->CancelUpdates();
    EXPECT_EQ(cache(*q), (QStringList{"1|um|0", "2|dois|0", "3|tres|0"}));
    // A new row deleted before apply leaves nothing to carry.
    q->Append();
    q->FieldByName("ID").SetValue(9);
    q->Post();
    q->Delete();
    // The database never knew this row, so its removal needs no statement.
    EXPECT_FALSE(q->UpdatesPending());
}

// The change at failAt (0-based, in row order) hits the unique name.
class FailingApplyTest : public QueryEditingTest, public ::testing::WithParamInterface<int> {};

// Three edits are pending and one of them fails. Whatever ran before it must be undone without
// ending the transaction the caller had opened.
TEST_P(FailingApplyTest, LeavesDatabaseAndCacheAsBefore) {
    // Takes the name that the failing edit will ask for.
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (4, 'ocupado', NULL, NULL)");
    database->StartTransaction();
    // Written inside the transaction, so an apply that rolled back everything would lose this row
    // too.
    exec("INSERT INTO KORVA_PEC.ITEM VALUES (5, 'de antes', NULL, NULL)");
    auto q = itemQuery();
    q->Open();
    for (int i = 0; i < 3; ++i) {
        // RecNo counts from 1, the loop and the test parameter from 0.
        q->SetRecNo(i + 1);
        q->Edit();
        q->FieldByName("NOME").SetValue(i == GetParam() ? QString("ocupado")
                                                        : QString("n%1").arg(i));
        q->FieldByName("VALOR").SetValue(i * 10);
        q->Post();
    }
    const QStringList before = cache(*q);
    const QStringList dbBefore = items();
    EXPECT_THROW(q->ApplyUpdates(), db::Error);
    EXPECT_TRUE(database->InTransaction());
    EXPECT_EQ(items(), dbBefore);  // the outer transaction's own row is still there
    EXPECT_EQ(cache(*q), before);
    EXPECT_TRUE(q->UpdatesPending());
    // The failing row must still hold the name it was read with as its old value, not the refused
    // one.
    q->SetRecNo(GetParam() + 1);
    EXPECT_EQ(q->FieldByName("NOME").OldValue().toString(),
              (QStringList{"um", "dois", "tres"}[GetParam()]));

    // Corrected, the same cache applies whole.
    q->Edit();
    q->FieldByName("NOME").SetValue("livre");
    q->Post();
    q->ApplyUpdates();
    database->Commit();
    QStringList expected{"1|n0|0", "2|n1|10", "3|n2|20", "4|ocupado|-", "5|de antes|-"};
    // With parameter 1 the second line becomes "2|livre|10": the corrected name joins the VALOR of
    // i * 10 set in the loop.
    expected[GetParam()] = QStringLiteral("%1|livre|%2").arg(GetParam() + 1).arg(GetParam() * 10);
    EXPECT_EQ(items(), expected);
}

// First, middle and last place, so the failure comes with two, one or no changes still to run.
INSTANTIATE_TEST_SUITE_P(Positions, FailingApplyTest, ::testing::Values(0, 1, 2));

TEST_F(QueryEditingTest, ChangeThatFindsNoRowFailsTheApply) {
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetValue("sumiu");
    q->Post();
    // Removes the row behind the query's back, so the pending update matches nothing. That has to
    // count as a failure, or the lost change would look applied.
    exec("DELETE FROM KORVA_PEC.ITEM WHERE ID = 1");
    EXPECT_THROW(q->ApplyUpdates(), db::Error);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(q->RecordUpdateStatus(), UpdateStatus::Modified);
}

TEST_F(QueryEditingTest, DeleteAppliedFromAfterDeleteIsNotRunAgain) {
    auto q = itemQuery();
    std::vector<int> seenInBefore;
    // BeforeDelete runs while the row is still current and counted, which gives ID 2 and three
    // rows.
    q->BeforeDelete = [&](db::Query& self) {
        seenInBefore.push_back(self.FieldByName("ID").AsInteger());
        seenInBefore.push_back(self.RecordCount());
    };
    // The delete is already in the cache when AfterDelete runs, so it can be applied from there.
    // No CommitUpdates follows, yet the applied delete must not be sent again later.
    q->AfterDelete = [](db::Query& self) { self.ApplyUpdates(); };
    q->Open();
    q->Next();
    q->Delete();
    EXPECT_EQ(seenInBefore, (std::vector<int>{2, 3}));
    EXPECT_EQ(items(), (QStringList{"1|um|1.5", "3|tres|-"}));
    q->First();
    q->Edit();
    q->FieldByName("VALOR").SetValue(8);
    q->Post();
    q->ApplyUpdates();  // only the modification: the delete would now find no row
    EXPECT_EQ(items(), (QStringList{"1|um|8", "3|tres|-"}));
}

TEST_F(QueryEditingTest, EmptyTextIsNullInTheDatabaseButNotAChangeOnTheScreen) {
    // Makes the old value null, so that null and empty text can be told apart below.
    exec("UPDATE KORVA_PEC.ITEM SET NOME = NULL WHERE ID = 3");
    auto q = itemQuery();
    q->Open();
    q->Last();
    q->Edit();
    db::Field& nome = q->FieldByName("NOME");
    EXPECT_TRUE(nome.OldValue().isNull());
    // An empty string set through SetValue stays a non-null value in the field, although the old
    // value is null.
    nome.SetValue(QString(""));
    EXPECT_FALSE(nome.IsNull());
    EXPECT_EQ(nome.Value().toString(), nome.OldValue().toString());  // both read as ""
    // The flags report a change even though both values read alike as text, so code that asks what
    // the user sees has to compare the text instead.
    EXPECT_TRUE(nome.Modified());
    EXPECT_TRUE(q->Modified());
    // On the date field, empty text becomes null at once, unlike the text field above.
    q->FieldByName("DATA").SetAsString("");
    EXPECT_TRUE(q->FieldByName("DATA").IsNull());
    q->Post();
    q->ApplyUpdates();
    // Reopening reads the row from the database again, where the empty name was stored as null.
    q->Close();
    q->Open();
    q->Last();
    EXPECT_TRUE(q->FieldByName("NOME").IsNull());
}

TEST_F(QueryEditingTest, NewRowStartsNullWithNullOldValues) {
    auto q = itemQuery();
    q->Open();
    q->Insert();
    EXPECT_EQ(q->State(), DataSetState::Insert);
    // The new row counts from the moment of Insert, before it is posted.
    EXPECT_EQ(q->RecordCount(), 4);
    for (int i = 0; i < q->FieldCount(); ++i) {
        EXPECT_TRUE(q->Fields(i).IsNull());
        EXPECT_TRUE(q->Fields(i).OldValue().isNull());
    }
    // Being new is not enough to count as modified; that takes a value being set.
    EXPECT_FALSE(q->Modified());
    q->FieldByName("VALOR").SetAsFloat(3);
    EXPECT_TRUE(q->Modified());
    EXPECT_TRUE(q->FieldByName("VALOR").OldValue().isNull());
    // Drops the new row and puts the cursor back on the row it came from, ID 1.
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->FieldByName("ID").AsInteger(), 1);
}

TEST_F(QueryEditingTest, MovingAwayPostsATouchedEditAndDropsAnUntouchedOne) {
    auto q = itemQuery();
    q->Open();
    // No field is set, so moving on ends the edit and leaves nothing pending.
    q->Edit();
    q->Next();
    EXPECT_EQ(q->State(), DataSetState::Browse);
    EXPECT_FALSE(q->UpdatesPending());
    q->Insert();
    q->Next();  // untouched new row vanishes
    EXPECT_EQ(q->RecordCount(), 3);
    q->Edit();
    q->FieldByName("VALOR").SetValue(5);
    // Here a value was set, so leaving the row posts it. With cached updates it waits in the cache
    // as a pending change.
    q->Prior();
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(QueryEditingTest, WithoutCacheChangesGoStraightToTheDatabase) {
    // Passing false turns the cache off: each Post and Delete runs its statement at once.
    auto q = itemQuery(false);
    q->Open();
    q->Edit();
    q->FieldByName("VALOR").SetValue(11);
    q->Post();
    EXPECT_EQ(items()[0], "1|um|11");
    // The old value moves up to what the database now holds, so a further edit starts from 11.
    EXPECT_EQ(q->FieldByName("VALOR").OldValue(), QVariant(11.0));
    q->Append();
    q->FieldByName("ID").SetValue(6);
    q->FieldByName("NOME").SetValue("seis");
    q->Post();
    q->First();
    q->Delete();
    EXPECT_EQ(items(), (QStringList{"2|dois|2.5", "3|tres|-", "6|seis|-"}));
    EXPECT_FALSE(q->UpdatesPending());

    // A refused statement leaves the row in edit mode with its values.
    q->Edit();
    // The cursor is on row 2 and row 6 already owns this name, so the unique constraint refuses
    // the update.
    q->FieldByName("NOME").SetValue("seis");
    EXPECT_THROW(q->Post(), db::Error);
    EXPECT_EQ(q->State(), DataSetState::Edit);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "seis");
    q->Cancel();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "dois");
}

TEST_F(QueryEditingTest, QueriesThatMayNotChangeRefuse) {
    // This query has only its SELECT. Edit and SetValue are let through, and the refusal comes
    // when a change has to be posted or a row deleted.
    auto plain = query("SELECT ID, NOME FROM KORVA_PEC.ITEM ORDER BY ID");
    plain->Open();
    plain->Edit();
    plain->FieldByName("NOME").SetValue("x");
    EXPECT_THROW(plain->Post(), db::Error);
    plain->Cancel();
    EXPECT_THROW(plain->Delete(), db::Error);
    EXPECT_EQ(plain->RecordCount(), 3);

    auto ro = itemQuery();
    // A read-only query refuses earlier, at the call that would start the change, and stays in
    // browse state.
    ro->ReadOnly = true;
    ro->Open();
    EXPECT_THROW(ro->Edit(), db::Error);
    EXPECT_THROW(ro->Insert(), db::Error);
    EXPECT_THROW(ro->Append(), db::Error);
    EXPECT_THROW(ro->Delete(), db::Error);
    EXPECT_EQ(ro->State(), DataSetState::Browse);

    auto q = itemQuery();
    q->Open();
    // The message is checked as well as the error type, so the exception is caught by hand.
    try {
        q->FieldByName("NOME").SetValue("x");
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), "Registro não está em modo de edição");
    }
    q->Edit();
    // Bad text is refused when it is set, not at Post: "abc" is no number, and February has no
    // 31st day.
    EXPECT_THROW(q->FieldByName("VALOR").SetValue("abc"), db::Error);
    EXPECT_THROW(q->FieldByName("DATA").SetAsString("31/02/2024"), db::Error);
}

TEST_F(QueryEditingTest, EventsRunInOrderAndBeforeEventsCanAbort) {
    auto q = itemQuery();
    QStringList log;
    // Builds a handler that logs its own name. The name is captured by value because the parameter
    // is gone once note returns, while log outlives all the handlers.
    auto note = [&](const char* name) { return [&log, name](db::Query&) { log << name; }; };
    q->BeforeOpen = note("BeforeOpen");
    q->AfterOpen = note("AfterOpen");
    q->AfterScroll = note("AfterScroll");
    q->BeforeEdit = note("BeforeEdit");
    q->AfterEdit = note("AfterEdit");
    q->BeforeInsert = note("BeforeInsert");
    q->AfterInsert = note("AfterInsert");
    q->BeforePost = note("BeforePost");
    q->AfterPost = note("AfterPost");
    q->BeforeCancel = note("BeforeCancel");
    q->AfterCancel = note("AfterCancel");
    q->BeforeDelete = note("BeforeDelete");
    q->AfterDelete = note("AfterDelete");
    q->BeforeClose = note("BeforeClose");
    q->AfterClose = note("AfterClose");

    // Steps run in order on one query, each from the state the last one left. The whole log is
    // compared, so an extra event fails as well as a missing one.
    struct Step {
        std::function<void()> run;
        QStringList expected;
    };
    // AfterScroll follows every change of current row: the cancelled append fires it twice, on
    // reaching the new row and on leaving it. Post stays on its row and Close has none to go to,
    // so neither fires it.
    const std::vector<Step> steps{
        {[&] { q->Open(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}},
        {[&] { q->Next(); }, {"AfterScroll"}},
        {[&] {
             q->Edit();
             q->FieldByName("VALOR").SetValue(1);
             q->Post();
         },
         {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}},
        {[&] {
             q->Append();
             q->Cancel();
         },
         {"BeforeInsert", "AfterInsert", "AfterScroll", "BeforeCancel", "AfterCancel",
          "AfterScroll"}},
        {[&] { q->Delete(); }, {"BeforeDelete", "AfterDelete", "AfterScroll"}},
        {[&] { q->Close(); }, {"BeforeClose", "AfterClose"}},
    };
    for (const Step& s : steps) {
        log.clear();
        s.run();
        EXPECT_EQ(log, s.expected);
    }

    q->Open();
    // Replaces the logging handler. The exception leaves through Post before anything is stored,
    // so the edit stays open and nothing is pending.
    q->BeforePost = [](db::Query&) { throw db::Abort(); };
    q->Edit();
    q->FieldByName("NOME").SetValue("x");
    EXPECT_THROW(q->Post(), db::Abort);
    EXPECT_EQ(q->State(), DataSetState::Edit);
    EXPECT_FALSE(q->UpdatesPending());
    q->BeforeDelete = [](db::Query&) { throw db::Abort(); };
    // Ends the edit that the aborted Post left open, so the delete is tried from browse state.
    q->Cancel();
    EXPECT_THROW(q->Delete(), db::Abort);
    // All three rows are here because the delete in the steps above was only cached, and Close
    // dropped it.
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(QueryEditingTest, CloseDiscardsTheCache) {
    auto q = itemQuery();
    q->Open();
    q->Delete();
    EXPECT_TRUE(q->UpdatesPending());
    // Closing neither applies the pending delete nor raises an error; the change is simply gone,
    // and reopening reads all three rows.
    q->Close();
    EXPECT_FALSE(q->UpdatesPending());
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(items(), original);
}

}  // namespace
