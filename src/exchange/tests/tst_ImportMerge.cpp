/*
 * Merges staged import rows into tbBefund on a real database and checks what the row, the
 * overwrite mode, the dialogs and the recorded window calls look like afterwards. A test builds a
 * staged Recordset and a column map, hands both to chkDataExistNewTB or straight to one of the two
 * row writers, and reads the stored row back as text or column by column. Dialog answers have to
 * be scripted before the call that raises the dialog. The overwrite mode, the user and the
 * window's record keys outlive a single merge, so the order of steps inside a test matters. The
 * time comparison is tested at the end without a database.
 */
#include "ImportFixture.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Staged rows below list their values by position in exactly this order, so a column added or
// moved here changes every row literal that uses the list.
const QStringList kFeatureColumns = {u("BfnID"), u("BfnNr"), u("BfnAsgNr"), u("BfnMemo"),
                                     u("mGUID"), u("LastChange")};

} // namespace

// ---- the record merge -------------------------------------------------------

class RecordMerge : public ImportFixture
{
protected:
    // Merges one staged feature into tbBefund as the import core does.
    void mergeFeature(int id, const QString &nr, const FieldValue &guid, const FieldValue &lastChange)
    {
        // The memo text marks a row as imported; stored features that must be told apart from it
        // carry "lokal" instead.
        Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                              {{id, nr, 1, u("importiert"), guid, lastChange}});
        // One call merges the one row the recordset stands on. The map is built from the staged
        // columns, so it has to come from the same recordset.
        window().chkDataExistNewTB(u("tbBefund"), rs, u("Befund.xml"), fieldMap(u("tbBefund"), rs));
    }
};

namespace {

// Appended means a new row under the staged id, Written means the stored row takes the staged
// values but keeps its own id, and Unchanged means the stored row stays and no row appears under a
// differing staged id.
enum class MergeOutcome { Appended, Written, Unchanged };

// One merge with its starting state and everything it may change. All stored features go into the
// same table before the first merge, so the stored and staged ids must not collide between cases.
struct MergeCase
{
    const char *what;
    // The stored feature: its id (0: none), mGUID (nullptr: Null), LastChange (nullptr: Null).
    int storedId;
    const char *storedGuid;
    const char *storedTime;
    // The staged feature.
    int stagedId;
    const char *stagedGuid;
    const char *stagedTime;
    // Overwrite mode before the merge. The cases expect a question only in mode 0 with user 1 and
    // an older staged row; in mode 3 older rows and rows of the same time are written unasked.
    qint16 mode;
    qint32 user;
    const char *answer; // the answer to the older-row question, nullptr when none is asked
    bool renumberable;  // what the member file service answers for another id
    MergeOutcome outcome;
    // Differs from mode only after an answer "für alle": "Ja für alle" turns 0 into 3, "Nein für
    // alle" turns 0 into 1. A plain "Ja" or "Nein" leaves 0, so the next older row would ask
    // again.
    qint16 modeAfter;
    const char *message; // a further message box, nullptr when none
};

// The two stamps lie 22.5 hours apart. Their year-first form is the one stagedStampText parses;
// another form would give an invalid date and so an empty expected text.
const char *const kOlderStamp = "2024-05-01 10:00:00";
const char *const kNewerStamp = "2024-05-02 08:30:00";

// The mGUID is matched as plain text without regard to letter case: "{AB-CD}" finds the stored
// "{ab-cd}" and row 113 ends up with the staged spelling, while "%" does not match "{P}", so 216
// is appended and 116 stays.
const MergeCase kMergeCases[] = {
    {"unknown mGUID", 0, nullptr, nullptr, 201, "{A-NEW}", kNewerStamp, 0, 1, nullptr, false,
     MergeOutcome::Appended, 0, nullptr},
    {"known, later", 102, "{B}", kOlderStamp, 102, "{B}", kNewerStamp, 1, 1, nullptr, false, MergeOutcome::Written,
     1, nullptr},
    {"known, same time", 103, "{C}", kOlderStamp, 103, "{C}", kOlderStamp, 0, 1, nullptr, false,
     MergeOutcome::Unchanged, 0, nullptr},
    {"older, Ja", 104, "{D1}", kNewerStamp, 104, "{D1}", kOlderStamp, 0, 1, "Ja", false, MergeOutcome::Written, 0,
     nullptr},
    {"older, Ja für alle", 105, "{D2}", kNewerStamp, 105, "{D2}", kOlderStamp, 0, 1, "Ja für alle", false,
     MergeOutcome::Written, 3, nullptr},
    {"older, Nein", 106, "{D3}", kNewerStamp, 106, "{D3}", kOlderStamp, 0, 1, "Nein", false, MergeOutcome::Unchanged,
     0, nullptr},
    {"older, Nein für alle", 107, "{D4}", kNewerStamp, 107, "{D4}", kOlderStamp, 0, 1, "Nein für alle", false,
     MergeOutcome::Unchanged, 1, nullptr},
    {"older, mode 3", 108, "{E}", kNewerStamp, 108, "{E}", kOlderStamp, 3, 1, nullptr, false, MergeOutcome::Written,
     3, nullptr},
    {"older, another user", 109, "{F}", kNewerStamp, 109, "{F}", kOlderStamp, 1, 2, nullptr, false,
     MergeOutcome::Unchanged, 1, nullptr},
    {"stored time Null", 110, "{G}", nullptr, 110, "{G}", kOlderStamp, 1, 1, nullptr, false,
     MergeOutcome::Written, 1, nullptr},
    {"staged time Null", 111, "{H}", kOlderStamp, 111, "{H}", nullptr, 1, 1, nullptr, false,
     MergeOutcome::Unchanged, 1, nullptr},
    {"mode 3, same time", 112, "{L}", kOlderStamp, 112, "{L}", kOlderStamp, 3, 1, nullptr, false,
     MergeOutcome::Written, 3, nullptr},
    {"mGUID in other letter case", 113, "{ab-cd}", kOlderStamp, 113, "{AB-CD}", kNewerStamp, 1, 1, nullptr,
     false, MergeOutcome::Written, 1, nullptr},
    {"staged mGUID Null, a stored one empty", 114, "", kOlderStamp, 214, nullptr, kNewerStamp, 0, 1, nullptr,
     false, MergeOutcome::Appended, 0, nullptr},
    {"staged mGUID empty, a stored one empty", 115, "", kOlderStamp, 215, "", kNewerStamp, 0, 1, nullptr,
     false, MergeOutcome::Appended, 0, nullptr},
    {"staged mGUID a pattern", 116, "{P}", kOlderStamp, 216, "%", kNewerStamp, 0, 1, nullptr, false,
     MergeOutcome::Appended, 0, nullptr},
    {"staged mGUID with an apostrophe", 0, nullptr, nullptr, 217, "{O'B}", kNewerStamp, 0, 1, nullptr,
     false, MergeOutcome::Appended, 0, nullptr},
    {"another id, renumbered", 118, "{J}", kOlderStamp, 218, "{J}", kNewerStamp, 1, 1, nullptr, true,
     MergeOutcome::Written, 1, nullptr},
    {"another id, not renumbered", 119, "{K}", kOlderStamp, 219, "{K}", kNewerStamp, 1, 1, nullptr, false,
     MergeOutcome::Unchanged, 1, "Es gibt einen ID-Konflikt bei tbBefund"},
};

// Serves only the expected text, so that a Null mGUID is rendered by the same FieldValue
// conversion as a real one.
FieldValue valueOrNull(const char *text)
{
    return text ? FieldValue(QString::fromUtf8(text)) : FieldValue::null();
}

// Turns a stamp into the day-first form in which feature() shows it, for example "2024-05-02
// 08:30:00" into "02.05.2024 08:30:00". A Null time yields no text, so the expected row then ends
// with the separator.
QString stagedStampText(const char *text)
{
    return text ? QDateTime::fromString(QString::fromLatin1(text), u("yyyy-MM-dd hh:mm:ss"))
                      .toString(u("dd.MM.yyyy hh:mm:ss"))
                : QString();
}

} // namespace

// Each row: the stored row afterwards, the overwrite mode and the dialogs;
// then the database's own shell reads the appended, the overwritten and the
// skipped feature.
TEST_P(RecordMerge, StagedFeaturesAreAppendedOverwrittenOrLeftByMGUIDTimeAndMode)
{
    // Everything is stored before the first merge because the window reads its record keys once; a
    // feature stored between two merges could go unnoticed. The prefix L makes a stored number
    // differ from the staged one, such as L102 from S102.
    for (const MergeCase &c : kMergeCases)
        if (c.storedId)
            storeFeature(c.storedId, u("L%1").arg(c.storedId),
                         c.storedGuid ? QString::fromUtf8(c.storedGuid) : QString(),
                         c.storedTime ? QString::fromLatin1(c.storedTime) : QString(), u("lokal"));
    for (const MergeCase &c : kMergeCases) {
        SCOPED_TRACE(c.what);
        // The mode is shared state and survives a case. After "Ja für alle" it is 3, and without
        // this line the following "Nein" case would write its older row without a question.
        frmImEx::state().overwrite = c.mode;
        Navigation::setAktUserID(c.user);
        // Calls pile up over the loop, and the comparison at its end expects just those of this
        // case.
        window().calls.clear();
        // The answer ignores its arguments. Capturing c by reference holds beyond the iteration
        // because c refers to an element of the static table.
        window().checkDouble = [&c](qint32, qint32, const QString &) { return c.renumberable; };
        if (c.answer)
            script({u("msgbox: ") + QString::fromUtf8(c.answer)});
        if (c.message)
            script({u("msgbox: OK")});
        // Snapshot taken before the merge; the Unchanged and Appended checks compare the stored
        // row against it.
        const QString before = c.storedId ? feature(c.storedId) : QString();
        // The transcript is not cleared between cases, so its present length marks where this
        // case's dialogs begin.
        const int from = int(dialogs().transcript().size());

        const QString stagedNr = u("S%1").arg(c.stagedId);
        mergeFeature(c.stagedId, stagedNr,
                     c.stagedGuid ? FieldValue(QString::fromUtf8(c.stagedGuid)) : FieldValue::null(),
                     c.stagedTime ? at(c.stagedTime) : FieldValue::null());

        // Builds the row in the layout of feature(): number, memo, mGUID and time. For the case
        // "known, later" this is "S102|importiert|{B}|02.05.2024 08:30:00".
        const QString stagedRow = stagedNr + u("|importiert|") +
                                  valueOrNull(c.stagedGuid).toString() + u("|") +
                                  stagedStampText(c.stagedTime);
        switch (c.outcome) {
        case MergeOutcome::Appended:
            EXPECT_EQ(feature(c.stagedId), stagedRow);
            // An append must also leave alone the stored feature that the staged mGUID could have
            // been mistaken for.
            if (c.storedId) {
                EXPECT_EQ(feature(c.storedId), before);
            }
            break;
        case MergeOutcome::Written:
            EXPECT_EQ(feature(c.storedId), stagedRow);
            // With differing ids the values must land in the stored row: for 118 and 218, row 118
            // reads S218 and there is no row 218. A second row would split one record in two.
            if (c.stagedId != c.storedId) {
                EXPECT_EQ(feature(c.stagedId), QString());
            }
            break;
        case MergeOutcome::Unchanged:
            EXPECT_EQ(feature(c.storedId), before);
            // The ID conflict must not slip in as a new record either: after staging 219 for the
            // stored 119, no row 219 may exist.
            if (c.stagedId != c.storedId) {
                EXPECT_EQ(feature(c.stagedId), QString());
            }
            break;
        }
        // Checked after every case, so that a plain answer or a skipped row cannot quietly change
        // how later rows are treated.
        EXPECT_EQ(frmImEx::state().overwrite, c.modeAfter);

        const QList<QJsonObject> shown = dialogsFrom(from);
        // The whole list is compared, so an unexpected extra dialog fails a case just as a missing
        // one does.
        QStringList texts;
        for (const QJsonObject &d : shown)
            texts << d.value(u("text")).toString();
        QStringList expected;
        // The question names the stored number, L104, and not the staged S104, so the user
        // recognises their own record.
        if (c.answer)
            expected << u("Die Änderung in Tabelle Befund von Datensatz L%1 in der importierten "
                          "Datei ist älter, als Ihre eigenen Änderungen.\r\nSoll der ältere "
                          "Datensatz trotzdem importiert werden?")
                            .arg(c.storedId);
        if (c.message)
            expected << QString::fromUtf8(c.message);
        EXPECT_EQ(texts, expected);

        QStringList calls;
        // The id check is due only when a known mGUID arrives under another id; appended rows skip
        // it. Staged 218 against stored 118 gives "checkDoubleXmlTable 218 118 Befund.xml" and
        // then "UpdateTableByImport tbBefund 218 118", while 219 against 119 stops after the first
        // call.
        if (c.stagedId != c.storedId && c.storedId && c.outcome != MergeOutcome::Appended) {
            calls << u("checkDoubleXmlTable %1 %2 Befund.xml").arg(c.stagedId).arg(c.storedId);
            if (c.renumberable)
                calls << u("UpdateTableByImport tbBefund %1 %2").arg(c.stagedId).arg(c.storedId);
        }
        EXPECT_EQ(window().calls, calls);
    }

    // Reads past the application's own connection, so the rows must really have reached the
    // database. The result follows BfnID and not the order of the IN list, hence 102, 103, 201.
    QStringList rows;
    if (!shellRows(u("SELECT BfnID, BfnNr, mGUID, LastChange FROM tbBefund WHERE BfnID IN "
                     "(201, 102, 103) ORDER BY BfnID"),
                   rows))
        return;
    EXPECT_EQ(rows, (QStringList{u("102|S102|{B}|2024-05-02 08:30:00"),
                                 u("103|L103|{C}|2024-05-01 10:00:00"),
                                 u("201|S201|{A-NEW}|2024-05-02 08:30:00")}));
    if (!isPostgres()) {
        ASSERT_TRUE(shellRows(u("PRAGMA integrity_check"), rows));
        EXPECT_EQ(rows, QStringList{u("ok")});
    }
}

// The administrator's question about an older staged feature, as the
// dialog service records it.
TEST_P(RecordMerge, AnOlderStagedFeatureAsksTheAdministratorInTheImportAssistant)
{
    // Neither the overwrite mode nor the user is set here, so the question depends on the values
    // in place when the test starts.
    storeFeature(17, u("17a"), u("{Q}"), QString::fromLatin1(kNewerStamp));
    script({u("msgbox: Nein")});
    const int from = int(dialogs().transcript().size());
    mergeFeature(17, u("17a"), u("{Q}"), at(kOlderStamp));
    const QList<QJsonObject> shown = dialogsFrom(from);
    // Must stop the test on failure, because first() may not be called on an empty list.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().value(u("title")).toString(), u("Import-Assistent"));
    EXPECT_EQ(shown.first().value(u("text")).toString(),
              u("Die Änderung in Tabelle Befund von Datensatz 17a in der importierten Datei ist "
                "älter, als Ihre eigenen Änderungen.\r\nSoll der ältere Datensatz trotzdem "
                "importiert werden?"));
    // The comparison includes the order of the buttons, not just their texts.
    EXPECT_EQ(shown.first().value(u("buttons")).toArray(),
              (QJsonArray{u("Ja"), u("Ja für alle"), u("Nein"), u("Nein für alle")}));
}

// "Ja für alle" takes the further older rows of the member file without
// asking again.
TEST_P(RecordMerge, YesForAllWritesTheNextOlderRowOfTheMemberFileWithoutAsking)
{
    storeFeature(21, u("21"), u("{Y1}"), QString::fromLatin1(kNewerStamp));
    storeFeature(22, u("22"), u("{Y2}"), QString::fromLatin1(kNewerStamp));
    // Only one answer is queued for two older rows; the second has to be decided by the mode the
    // first answer leaves behind.
    script({u("msgbox: Ja für alle")});
    Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                          {{21, u("S21"), 1, u("importiert"), u("{Y1}"), at(kOlderStamp)},
                           {22, u("S22"), 1, u("importiert"), u("{Y2}"), at(kOlderStamp)}});
    // The map depends on the columns and not on the row, so one map serves the whole recordset.
    const QList<int> map = fieldMap(u("tbBefund"), rs);
    const int from = int(dialogs().transcript().size());
    // The merge does not advance the recordset; the caller's moveNext does, and without it the
    // loop would not end.
    for (; !rs.isEOF(); rs.moveNext())
        window().chkDataExistNewTB(u("tbBefund"), rs, u("Befund.xml"), map);
    EXPECT_EQ(dialogsFrom(from).size(), 1);
    EXPECT_EQ(feature(21).section(u("|"), 0, 0), u("S21"));
    EXPECT_EQ(feature(22).section(u("|"), 0, 0), u("S22"));
    EXPECT_EQ(frmImEx::state().overwrite, 3);
}

// ---- the record keys ----------------------------------------------------------

// A new mGUID twice in one member file: the first row is appended, the
// second finds it as a known record of the same time and writes nothing.
TEST_P(RecordMerge, TheSecondRowOfANewMGUIDMeetsTheFirstAsKnown)
{
    // Both rows share id and time and differ in number and letter case. If the first append did
    // not enter its key, the second row would count as new and collide on id 31.
    Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                          {{31, u("erste"), 1, u("importiert"), u("{TWICE}"), at(kOlderStamp)},
                           {31, u("zweite"), 1, u("importiert"), u("{twice}"), at(kOlderStamp)}});
    const QList<int> map = fieldMap(u("tbBefund"), rs);
    for (; !rs.isEOF(); rs.moveNext())
        window().chkDataExistNewTB(u("tbBefund"), rs, u("Befund.xml"), map);
    EXPECT_EQ(feature(31).section(u("|"), 0, 0), u("erste"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE mGUID = '{TWICE}'")).toInt(), 1);
    // The key map leads from mGUID to record id and already holds the row appended during this
    // merge.
    EXPECT_EQ(window().recordKeys(u("tbBefund")).value(u("{TWICE}")), 31);
}

// The keys are read once per member file, never looked up per row; of one
// mGUID stored twice the lower id is the record.
TEST_P(RecordMerge, TheKeysAreReadOnceAndTheLowestIdOfADoubledMGUIDIsTheRecord)
{
    // 41 is stored before 40 on purpose, so that the lower id wins by its value and not by having
    // been inserted first.
    storeFeature(41, u("41"), u("{DOUBLE}"), QString::fromLatin1(kOlderStamp));
    storeFeature(40, u("40"), u("{double}"), QString::fromLatin1(kOlderStamp));
    QStringList statements;
    // Set only after the features are stored, so that the list holds just the statements of the
    // merge.
    conn().setStatementObserver([&](const QString &sql) { statements << sql; });
    Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                          {{40, u("S40"), 1, u("importiert"), u("{DOUBLE}"), at(kNewerStamp)},
                           {42, u("S42"), 1, u("importiert"), u("{N42}"), at(kNewerStamp)},
                           {43, u("S43"), 1, u("importiert"), u("{N43}"), at(kNewerStamp)}});
    const QList<int> map = fieldMap(u("tbBefund"), rs);
    for (; !rs.isEOF(); rs.moveNext())
        window().chkDataExistNewTB(u("tbBefund"), rs, u("Befund.xml"), map);
    // The observer holds a reference to the local list and must be removed before the test
    // returns. Removing it here also keeps the reads below out of the count.
    conn().setStatementObserver({});
    EXPECT_EQ(feature(40).section(u("|"), 0, 0), u("S40"));
    EXPECT_EQ(feature(41).section(u("|"), 0, 0), u("41"));
    EXPECT_EQ(feature(43).section(u("|"), 0, 0), u("S43"));
    int keyReads = 0;
    for (const QString &sql : statements) {
        const QString s = sql.toLower();
        // A key read is recognised by its text, with mGUID as the last selected column. A change
        // to that statement's column order needs a change here too.
        if (s.contains(u("mguid from")))
            ++keyReads;
        // Fails on any SELECT that mentions mGUID after its WHERE, such as "select bfnid from
        // tbbefund where mguid = ?". Such a lookup would cost one query per staged row.
        EXPECT_FALSE(s.startsWith(u("select")) && s.contains(u("where")) &&
                     s.indexOf(u("mguid"), s.indexOf(u("where"))) > 0)
            << qPrintable(sql);
    }
    EXPECT_EQ(keyReads, 1);
}

// A refused append ends the merge of that row and adds no key; the next
// row merges.
TEST_P(RecordMerge, ARefusedAppendGoesToTheErrorDialogAndTheNextRowMerges)
{
    // Id 51 is taken by a feature with another mGUID. The staged "{TAKEN}" is therefore unknown,
    // goes the append way and fails on the duplicate id.
    storeFeature(51, u("51"), u("{OTHER}"), QString::fromLatin1(kOlderStamp));
    script({u("error: 2")});
    Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                          {{51, u("S51"), 1, u("importiert"), u("{TAKEN}"), at(kNewerStamp)},
                           {52, u("S52"), 1, u("importiert"), u("{FREE}"), at(kNewerStamp)}});
    const QList<int> map = fieldMap(u("tbBefund"), rs);
    for (; !rs.isEOF(); rs.moveNext())
        window().chkDataExistNewTB(u("tbBefund"), rs, u("Befund.xml"), map);
    // The report names the writer and not the merge, so the failure is handled inside the append
    // and the loop can go on.
    EXPECT_EQ(ErrPtnr::lastReport().modul, u("frmImEx"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("AddRecordSetEX"));
    EXPECT_EQ(feature(51).section(u("|"), 0, 0), u("51"));
    EXPECT_EQ(feature(52).section(u("|"), 0, 0), u("S52"));
    // A key left behind for the refused row would let a later "{TAKEN}" pass for a known record
    // and lead it to the foreign row 51.
    EXPECT_FALSE(window().recordKeys(u("tbBefund")).contains(u("{TAKEN}")));
}

// A record deleted here after the keys were read is a new record again.
TEST_P(RecordMerge, ARecordDeletedSinceTheKeysWereReadIsAppendedAgain)
{
    storeFeature(91, u("91"), u("{GONE}"), QString::fromLatin1(kOlderStamp));
    // Also does the work of reading the keys before the deletion; without it the merge would read
    // them afterwards and there would be no outdated entry to deal with.
    EXPECT_EQ(window().recordKeys(u("tbBefund")).value(u("{GONE}")), 91);
    // Deletes past the window, whose key map still leads from "{GONE}" to 91.
    execRaw(u("DELETE FROM tbBefund WHERE BfnID = 91"));
    // The staged time equals the deleted row's time, so trusting the outdated key alone would look
    // like an unchanged record and write nothing.
    mergeFeature(91, u("S91"), u("{GONE}"), at(kOlderStamp));
    EXPECT_EQ(feature(91), u("S91|importiert|{GONE}|01.05.2024 10:00:00"));
}

// A table that is no record table of the schema merges nothing and says so
// in the error dialog.
TEST_P(RecordMerge, ATableTheSchemaDoesNotKnowGoesToTheErrorDialog)
{
    script({u("error: 1")});
    const QVariant before = scalarRaw(u("SELECT COUNT(*) FROM tbBefund"));
    Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                          {{92, u("S92"), 1, u("importiert"), u("{T92}"), at(kNewerStamp)}});
    // The map is still built for tbBefund, so the unknown name reaches only the merge itself, and
    // the report must come from there.
    window().chkDataExistNewTB(u("tbGibtEsNicht"), rs, u("Befund.xml"), fieldMap(u("tbBefund"), rs));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("chkDataExistNewTB"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund")), before);
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so each fixture
// class needs its own line.
SEDIMO_DB_BACKENDS(RecordMerge);

// ---- the row writers ------------------------------------------------------------

class RowWriters : public ImportFixture
{
protected:
    // Opens the recordset a writer works on. "1 = 0" yields the columns without a row, which suits
    // an append; a condition on BfnID yields the row to overwrite. The condition goes into the SQL
    // as it is, so pass only fixed text.
    static Recordset target(const QString &where)
    {
        return Navigation::executeSQL(u("SELECT * FROM tbBefund WHERE ") + where);
    }
    // The id is bound, but a column name cannot be, so it is joined into the statement. A missing
    // row gives an empty FieldValue, which the caller cannot tell from an empty column.
    static FieldValue column(int id, const char *name)
    {
        Recordset rs = Navigation::executeSQL(
            u("SELECT ") + QString::fromLatin1(name) + u(" FROM tbBefund WHERE BfnID = ?"),
            QVariantList{id});
        return rs.isEOF() ? FieldValue() : rs.field(0);
    }
};

// A target column without staged column gets its default on an append and
// keeps its value on an overwrite; a staged column without target column is
// left out; from column 1 on the id stays.
TEST_P(RowWriters, UnmappedColumnsKeepTheirDefaultOrValueAndStartField1KeepsTheId)
{
    // "Fremd" has no counterpart in tbBefund, while BfnMemo and BfnKurzansprache exist there but
    // are not staged, which covers both directions of a gap in the map.
    const QStringList columns = {u("BfnID"), u("BfnNr"), u("Fremd"), u("mGUID"), u("LastChange")};
    Recordset rs = staged(u("tbBefund"), columns,
                          {{61, u("S61"), u("gibt es nicht"), u("{W61}"), at(kNewerStamp)}});
    const QList<int> map = fieldMap(u("tbBefund"), rs);
    Recordset add = target(u("1 = 0"));
    // Starting at column 0 writes the id as well, so the new row is found under the staged 61.
    EXPECT_TRUE(window().AddRecordSetEX(add, rs, map, 0));
    EXPECT_EQ(column(61, "BfnNr").toString(), u("S61"));
    EXPECT_EQ(column(61, "BfnKurzansprache").toLong(), 0);
    EXPECT_TRUE(column(61, "BfnMemo").isNull());
    // An append with a given id is noted per table. Taking the set also empties it, which is why
    // the check after the overwrite expects nothing.
    EXPECT_EQ(window().takeExplicitIdTables(), QSet<QString>{u("tbBefund")});

    storeFeature(62, u("62"), u("{W62}"), QString::fromLatin1(kOlderStamp), u("lokal"));
    // 7 differs from the default 0 seen after the append, so an overwrite that reset unmapped
    // columns would show.
    execRaw(u("UPDATE tbBefund SET BfnKurzansprache = 7 WHERE BfnID = 62"));
    Recordset over = target(u("BfnID = 62"));
    // The staged row still carries id 61. Starting at column 1 leaves it out, so row 62 takes the
    // number and mGUID without colliding with row 61.
    EXPECT_TRUE(window().updateXMLIntoDatabase(over, rs, map, 1));
    EXPECT_EQ(column(62, "BfnNr").toString(), u("S61"));
    EXPECT_EQ(column(62, "mGUID").toString(), u("{W61}"));
    EXPECT_EQ(column(62, "BfnMemo").toString(), u("lokal"));
    EXPECT_EQ(column(62, "BfnKurzansprache").toLong(), 7);
    EXPECT_EQ(column(61, "BfnNr").toString(), u("S61"));
    EXPECT_TRUE(window().takeExplicitIdTables().isEmpty());
}

// A member file without rows writes nothing.
TEST_P(RowWriters, AnEmptyStagedRecordsetWritesNothing)
{
    // The recordset has its columns but no row, so the map can be built and only the missing row
    // stops the append.
    Recordset rs = staged(u("tbBefund"), kFeatureColumns, {});
    const QList<int> map = fieldMap(u("tbBefund"), rs);
    const QVariant before = scalarRaw(u("SELECT COUNT(*) FROM tbBefund"));
    Recordset add = target(u("1 = 0"));
    EXPECT_FALSE(window().AddRecordSetEX(add, rs, map, 0));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund")), before);
    // The writer must give up before it starts a new record, or the target would be left with an
    // unfinished one.
    EXPECT_EQ(add.editMode(), EditMode::None);
}

namespace {
struct RefusalCase
{
    const char *what;
    bool append;
    // Runs the case only on PostgreSQL; SQLite does not enforce the declared length of a text
    // column and would accept the 300 characters.
    bool serverOnly;
    int stagedId;
    int length; // of the staged BfnNr
};
// Each case can fail for one reason only: 71 already exists and three characters fit, 72 is free
// so that just the length is refused, and the overwrite leaves the id out.
const RefusalCase kRefusals[] = {
    {"duplicate key", true, false, 71, 3},
    {"text longer than its column, append", true, true, 72, 300},
    {"text longer than its column, overwrite", false, true, 71, 300},
};
} // namespace

// A write the database refuses goes to the error dialog under the writer's
// name, and the row stays as it was, nothing left pending.
TEST_P(RowWriters, ARefusedWriteGoesToTheErrorDialogAndLeavesTheRowUnwritten)
{
    storeFeature(71, u("71"), u("{R71}"), QString::fromLatin1(kOlderStamp), u("lokal"));
    for (const RefusalCase &c : kRefusals) {
        SCOPED_TRACE(c.what);
        if (c.serverOnly && !isPostgres())
            continue;
        // Queued only after the skip above, so a case that does not run leaves no answer waiting
        // for the next one.
        script({u("error: 2")});
        Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                              {{c.stagedId, QString(c.length, QLatin1Char('x')), 1, u("importiert"),
                                u("{NEU}"), at(kNewerStamp)}});
        const QList<int> map = fieldMap(u("tbBefund"), rs);
        Recordset rsMDB = target(c.append ? u("1 = 0") : u("BfnID = 71"));
        const bool written = c.append ? window().AddRecordSetEX(rsMDB, rs, map, 0)
                                      : window().updateXMLIntoDatabase(rsMDB, rs, map, 1);
        EXPECT_FALSE(written);
        EXPECT_EQ(ErrPtnr::lastReport().proc,
                  c.append ? u("AddRecordSetEX") : u("updateXMLIntoDatabase"));
        EXPECT_EQ(rsMDB.editMode(), EditMode::None);
        EXPECT_EQ(column(71, "BfnNr").toString(), u("71"));
        EXPECT_EQ(column(71, "mGUID").toString(), u("{R71}"));
        // No case may create row 72; column() then finds no row and returns an empty value.
        EXPECT_TRUE(column(72, "BfnNr").isEmpty());
    }
}

// On the file database the written row is read back from the database; on
// the server the write's own answer stands.
TEST_P(RowWriters, TheFileDatabaseReadsTheWrittenRowBack)
{
    Recordset rs = staged(u("tbBefund"), kFeatureColumns,
                          {{81, u("S81"), 1, u("importiert"), u("{W81}"), at(kNewerStamp)}});
    const QList<int> map = fieldMap(u("tbBefund"), rs);
    // Opened before the observer is set, because its own SELECT on tbBefund has a WHERE and would
    // be counted as a read-back.
    Recordset add = target(u("1 = 0"));
    QStringList statements;
    conn().setStatementObserver([&](const QString &sql) { statements << sql; });
    EXPECT_TRUE(window().AddRecordSetEX(add, rs, map, 0));
    conn().setStatementObserver({});
    int reads = 0;
    for (const QString &sql : statements)
        if (sql.startsWith(u("SELECT"), Qt::CaseInsensitive) &&
            sql.contains(u("FROM tbBefund WHERE"), Qt::CaseInsensitive))
            ++reads;
    // On a mismatch the recorded statements are printed, as the bare count would not show which
    // one was missing or extra.
    EXPECT_EQ(reads, isPostgres() ? 0 : 1) << qPrintable(statements.join(u("\n")));
    // Holds on both databases: the target stands on the written row whether or not it was read
    // back.
    EXPECT_EQ(add.field(u("BfnNr")).toString(), u("S81"));
}

SEDIMO_DB_BACKENDS(RowWriters);

// ---- the time rule ------------------------------------------------------------------

namespace {
// Expected order of one staged time against one stored time, seen from the staged side.
struct TimeCase
{
    const char *what;
    FieldValue staged;
    FieldValue stored;
    frmImEx::TimeOrder order;
};
// Builds a one-row recordset without a database. The field has to be added before open and the
// value set between addNew and update. It is named LastChange because stagedTimeOrder is given no
// column name.
Recordset oneStamp(const FieldValue &v, QMetaType::Type type)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("LastChange"), type);
    rs.open();
    rs.addNew();
    rs.setValue(0, v);
    rs.update();
    return rs;
}
} // namespace

TEST(StagedTimeOrder, NullAndEmptyAreTheZeroDateAndTimesCompareAtWholeSeconds)
{
    using O = frmImEx::TimeOrder;
    // The 100 milliseconds are deliberate: 800 more give 10:00:00.900, still the same second and
    // so Equal, while one full second more is later.
    const QDateTime t(QDate(2024, 5, 1), QTime(10, 0, 0, 100));
    // Null counts as this date, so a Null equals a stored 30.12.1899, loses to any later time, and
    // two Nulls are equal.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const TimeCase cases[] = {
        {"later", FieldValue(t.addSecs(1)), FieldValue(t), O::StagedLater},
        {"earlier", FieldValue(t), FieldValue(t.addSecs(1)), O::StagedEarlier},
        {"same second", FieldValue(t.addMSecs(800)), FieldValue(t), O::Equal},
        {"stored Null", FieldValue(t), FieldValue::null(), O::StagedLater},
        {"staged Null", FieldValue::null(), FieldValue(t), O::StagedEarlier},
        {"both Null", FieldValue::null(), FieldValue::null(), O::Equal},
        {"staged Null, stored zero date", FieldValue::null(), FieldValue(zero), O::Equal},
        {"staged empty text", FieldValue(u("")), FieldValue(t), O::StagedEarlier},
        {"staged text", FieldValue(u("2024-05-01 10:00:01")), FieldValue(t), O::StagedLater},
    };
    for (const TimeCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A staged time may arrive as text, and the column type follows the value so that the
        // comparison has to convert it. Null is not text and gets a date column.
        const QMetaType::Type type =
            c.staged.isText() ? QMetaType::QString : QMetaType::QDateTime;
        EXPECT_EQ(frmImEx::stagedTimeOrder(oneStamp(c.staged, type),
                                           oneStamp(c.stored, QMetaType::QDateTime)),
                  c.order);
    }
    // Text that is no date must raise an error instead of being ranked like Null, which would make
    // the staged row look older. The explicit failure catches the case where nothing is thrown.
    try {
        frmImEx::stagedTimeOrder(oneStamp(FieldValue(u("gestern")), QMetaType::QString),
                                 oneStamp(FieldValue(t), QMetaType::QDateTime));
        ADD_FAILURE() << "a text that is no date was compared";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 13);
    }
}
