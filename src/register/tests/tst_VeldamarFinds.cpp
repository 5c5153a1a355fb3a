// The Veldamar sections of the finds: find objects with their terms, the
// material of single finds, and the place of every find.
#include "register/VeldamarDocument.h"
#include "register/VeldamarForms.h"
#include "register/mExportDB_veldamar.h"
#include "register/tests/VeldamarFixture.h"

#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QProcess>

namespace {

// Same scheme as a row number in the last group of a GUID, but with its own prefix: findGid(1011)
// ends in 000000001011. The tests later shorten such ids to their last four digits.
QString findGid(int n)
{
    return QStringLiteral("{0C000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}
QString findBare(int n)
{
    return findGid(n).mid(1, 36);
}
const QString kNilFind = VeldamarForms::kNilGuid;
// A QVariant made from a QMetaType alone is null but keeps its type, so it can be bound as an SQL
// NULL for a column of that type.
const QVariant kNullInt = QVariant(QMetaType(QMetaType::Int));
const QVariant kNullText = QVariant(QMetaType(QMetaType::QString));

class VeldamarFinds : public VeldamarFixture
{
protected:
    void SetUp() override
    {
        VeldamarFixture::SetUp();
        // A skip or a fatal failure in the base SetUp does not leave this function by itself,
        // hence the check before any row is added.
        if (IsSkipped() || HasFatalFailure())
            return;
        addSevenAndEight(findGid(8), u("O'Brien"));
    }
    // The defaults describe a group of excavation 7 with two valid datings and no place, 0
    // standing for none. Callers fill the fields by position, as in group({103, 7, 0, 0}), so
    // moving a field would silently shift the numbers into other columns.
    struct Group
    {
        int id;
        int asg = 7;
        int von = 6001;
        int bis = 6002;
        int schnitt = 0;
        int flaeche = 0;
        int befund = 0;
        QVariant datum = kNullText;
    };
    // The id also serves as Sort1, so groups come out in the order of their ids. The remark "Sonst
    // 102" carries the id too and shows which row an exported text came from.
    void group(const Group &g)
    {
        exec(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID, "
               "FndDatierungVon, FndDatierungBis, FndSchnitt, FndFlaeche, FndBfnNr, FndDatum, "
               "FndSonstiges, LastChange) VALUES (?, ?, ?, ?, '', 0, ?, ?, ?, ?, ?, ?, ?, ?, "
               "'2011-03-07 14:05:09')"),
             {g.id, QString::number(g.id), g.asg, g.id, findGid(g.id), g.von, g.bis, g.schnitt,
              g.flaeche, g.befund, g.datum, QString(u("Sonst ") + QString::number(g.id))});
    }
    // By default a single find has a valid dating and form but a NULL material class, and that
    // keeps it out of the material section. Like Group, it is filled by position, so the field
    // order is part of its use.
    struct Single
    {
        int id;
        int grp;
        int sort;
        int dating = 6001;
        int form = 6010;
        QVariant cls = kNullInt;
        int main = 0;
        int sub = 0;
    };
    // LastChange gets a day made from the id, so that timestamps can be traced to their find: 1011
    // % 28 + 1 = 4 gives 2013-01-04, and 1021 gives the 14th. The remainder keeps the day between
    // 1 and 28, valid in January.
    void single(const Single &e)
    {
        exec(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, mGUID, "
               "FndDatierung, FndForm, FndMaterial, FndMaterialHaupt, FndMaterialUnter, "
               "FndVerbleib, FundEingang, LastChange) VALUES (?, ?, ?, ?, '', 0, ?, ?, ?, ?, ?, "
               "?, ?, '2012-05-06 00:00:00', ?)"),
             {e.id, QString::number(e.id), e.grp, e.sort, findGid(e.id), e.dating, e.form, e.cls,
              e.main, e.sub, QString(u("Magazin ") + QString::number(e.id)),
              QStringLiteral("2013-01-%1 08:00:00").arg(e.id % 28 + 1, 2, 10, QLatin1Char('0'))});
    }

    // Trench T (71) with plan 711 and profile P (712), trench T2 (72) with
    // profile 722; feature 701. Group 101 on P (its end dating has no row)
    // with single finds 1012 and 1011; group 102 on the plan and feature 701
    // with single find 1021; group 103 with nothing (all 0, dated 0 to 0).
    void fillFinds()
    {
        // Datings use types 0 and 1, forms types 0 and 10. Rows 6011, 7002 and 7004 exist with an
        // empty term, which is a different case from an id without a row, such as 9999.
        exec(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES (6001, 1, 'DAT-A'), "
               "(6002, 0, 'DAT-B'), (6003, 5, 'MAT'), (6010, 10, 'FORM'), (6011, 10, ''), "
               "(7001, 5, 'T2'), (7002, 5, ''), (7003, 5, 'T3'), (7004, 0, '')"));
        // Rows 1050 and 1051 are updated, not inserted, so they must already be in the database.
        // They hold the terms for the material classes 100 and 110.
        exec(u("UPDATE tbVeldamarKonkordanz SET xtree_id = 'T1' WHERE id = 1050"));
        exec(u("UPDATE tbVeldamarKonkordanz SET xtree_id = 'GLAS' WHERE id = 1051"));
        exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3, "
               "mGUID) VALUES (71, 7, '1', 1, '', 0, ?), (72, 7, '2', 2, '', 0, ?)"),
             {findGid(71), findGid(72)});
        exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, Sort1, "
               "Sort2, Sort3, mGUID, LastChange) VALUES "
               "(711, 71, 1, 'P1', 1, '', 0, ?, '2011-03-07 14:05:09'), "
               "(712, 71, 2, 'A', 2, '', 0, ?, '2011-03-07 14:05:09'), "
               "(722, 72, 2, 'B', 1, '', 0, ?, '2011-03-07 14:05:09')"),
             {findGid(711), findGid(712), findGid(722)});
        exec(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID) VALUES "
               "(701, 7, '1', 1, '', 0, ?)"),
             {findGid(701)});
        // 9999 has no concordance row, so group 101 is no find object, though its single finds are
        // and its context is still written.
        group({101, 7, 6001, 9999, 71, 712});
        group({102, 7, 6001, 6002, 71, 711, 701, u("2011-02-03 00:00:00")});
        group({103, 7, 0, 0});
        group({801, 8, 6001, 6002});
        // 1011 has the higher sort number and 1012 the lower, so sorting by id would give the
        // wrong order.
        single({1011, 101, 2});
        single({1012, 101, 1, 0, 0});
        single({1021, 102, 1, 6002, 6011});
        single({8011, 801, 1});
    }

    using Writer = qint32 (*)(qint32, VeldamarDocument &, VeldamarElement);
    // Writes the sections for excavation 7 into one document, in the order of the list. A list
    // that checks cuts in fundkontext must name exportVeldamarAnschnitt first, since the find
    // contexts take their cut from the index it fills.
    BackupNode writeAll(std::initializer_list<Writer> writers)
    {
        VeldamarDocument doc;
        for (auto w : writers)
            EXPECT_EQ(w(7, doc, doc.root()), 1);
        // The ids in the index are added to the known ones only after the writers have run,
        // because the cut ids are made during the export.
        QSet<QString> known = knownIds();
        for (const auto &row : mExportDB::rsAnschnitte().rows())
            known << row.anschnittID;
        return readBackupBytes(doc.toUtf8(), known);
    }
    // Collects one attribute per row in document order, so a comparison with a list also checks
    // the order.
    static QStringList ids(const BackupNode &section, const char *attribute)
    {
        QStringList out;
        for (const BackupNode &r : section.children)
            out << r.attribute(u(attribute));
        return out;
    }
};

// Numbering runs on from the groups to the single finds: groups 102 and 103 get 1 and 2, the finds
// 1012, 1011 and 1021 get 3 to 5. Group 801 and its find 8011 belong to excavation 8 and are
// absent.
TEST_P(VeldamarFinds, FindObjectsNumberTheGroupsFirstThenTheSingleFindsInTheirGroupsOrder)
{
    fillFinds();
    const BackupNode f = writeAll({mExportDB::exportVeldamarFunde}).child(u("fundobjekte"));
    // Group 101 has no end-dating row: absent, its single finds present;
    // group 103 and single find 1012 pass through the template row 0.
    EXPECT_EQ(ids(f, "fund_id"),
              QStringList({findBare(102), findBare(103), findBare(1012), findBare(1011), findBare(1021)}));
    EXPECT_EQ(texts(f, "fundnummer"), QStringList({u("1"), u("2"), u("3"), u("4"), u("5")}));
    // A group has separate start and end datings, so 102 runs from DAT-A to DAT-B. A single find
    // has one dating, which fills both columns.
    EXPECT_EQ(texts(f, "datierung_xtree_von"),
              QStringList({u("DAT-A"), u(""), u(""), u("DAT-A"), u("DAT-B")}));
    EXPECT_EQ(texts(f, "datierung_xtree_bis"),
              QStringList({u("DAT-B"), u(""), u(""), u("DAT-A"), u("DAT-B")}));
    // Only a single find has a form to name it. 1012 uses form 0 and 1021 form 6011, both with an
    // empty term, so FORM is left for 1011 alone.
    EXPECT_EQ(texts(f, "fundbezeichnung"), QStringList({u(""), u(""), u(""), u("FORM"), u("")}));
    EXPECT_EQ(texts(f, "bemerkung"), QStringList({u("Sonst 102"), u("Sonst 103"),
                                                  u("Magazin 1012"), u("Magazin 1011"),
                                                  u("Magazin 1021")}));
    // Groups give their FndDatum, and the NULL of 103 becomes 1900-01-01. Single finds give their
    // FundEingang.
    EXPECT_EQ(texts(f, "fund_datum"), QStringList({u("2011-02-03"), u("1900-01-01"),
                                                   u("2012-05-06"), u("2012-05-06"),
                                                   u("2012-05-06")}));
    EXPECT_EQ(texts(f, "timestamp").at(3), u("2013-01-04T08:00:00.000"));
    const BackupNode &row = f.children.at(3);
    EXPECT_EQ(row.attributeNames(), QStringList({u("fund_id"), u("vorgang_id"), u("version_pool"),
                                                 u("version_lokal"), u("deprecated")}));
    EXPECT_EQ(row.attribute(u("vorgang_id")), u("CASE"));
    EXPECT_EQ(row.childNames(),
              QStringList({u("fundbezeichnung"), u("bemerkung"), u("anzahl"), u("gewicht"),
                           u("fund_datum"), u("fundnummer"), u("datierung_xtree_von"),
                           u("datierung_xtree_bis"), u("timestamp"), u("grabungsleiter"),
                           u("historische_daten")}));
    // The joined text stands for a count of 1 and a weight of 0.
    EXPECT_EQ(row.child(u("anzahl")).text + row.child(u("gewicht")).text, u("10"));
    // The apostrophe in the name must arrive unchanged, neither doubled nor cut off.
    EXPECT_EQ(row.child(u("grabungsleiter")).text, u("O'Brien"));
    EXPECT_EQ(row.child(u("historische_daten")).text, u("kein Wert"));
}

TEST_P(VeldamarFinds, SingleFindsAreNumberedFromOneWhenNoGroupPasses)
{
    fillFinds();
    // With an end dating that has no row, no group passes, so the single finds have no number to
    // continue from and must start at 1. Losing the group as an object does not remove its finds.
    exec(u("UPDATE tbFundGrp SET FndDatierungBis = 9999"));
    exec(u("DELETE FROM tbEFund WHERE FndID = 1021"));
    const BackupNode f = writeAll({mExportDB::exportVeldamarFunde}).child(u("fundobjekte"));
    EXPECT_EQ(ids(f, "fund_id"), QStringList({findBare(1012), findBare(1011)}));
    EXPECT_EQ(texts(f, "fundnummer"), QStringList({u("1"), u("2")}));
}

// The class, main and sub terms must each have a concordance row, or the find gets no material.
// Among rows that exist, the first non-empty term wins, looking at sub, then main, then class. An
// empty term therefore falls back to the next, while a missing row drops the find, as 1035 shows
// although its main term is T2.
TEST_P(VeldamarFinds, TheMaterialIsTheMostSpecificTermAndSingleFindsWithoutOneGetNoRow)
{
    fillFinds();
    struct Case
    {
        int id;
        QVariant cls;
        int main, sub;
        const char *material; // nullptr: no row
    };
    const Case cases[] = {
        {1031, 100, 7001, 7003, "T3"},   // sub, main and class terms: the sub's
        {1032, 100, 7001, 7004, "T2"},   // sub empty: the main's
        {1033, 100, 7002, 7004, "T1"},   // both empty: the class's (1050)
        {1034, 120, 7002, 7004, nullptr}, // all three empty
        {1035, 100, 7001, 9999, nullptr}, // sub without a concordance row
        {1036, 110, 7002, 7004, "GLAS"}, // class 110 looks up 1051
        {1037, 110, 7001, 7003, "T3"},
        {1038, 105, 7001, 7003, nullptr}, // between the tens: no class row
        {1039, kNullInt, 7001, 7003, nullptr},
    };
    QStringList expectedIds, expectedTerms;
    // All cases go into group 103 with their id as sort number, so the exported rows follow the
    // order of the table and the expected lists can be built in the same loop. The finds from
    // fillFinds have a NULL class and add no rows.
    for (const Case &c : cases) {
        single({c.id, 103, c.id, 6001, 6010, c.cls, c.main, c.sub});
        if (c.material) {
            expectedIds << findBare(c.id);
            expectedTerms << u(c.material);
        }
    }
    const BackupNode m = writeAll({mExportDB::exportVeldamarFundMaterial}).child(u("fundmaterial"));
    EXPECT_EQ(texts(m, "fund_id"), expectedIds);
    EXPECT_EQ(texts(m, "material"), expectedTerms);
    // ASSERT, since first() on an empty list below would not be valid.
    ASSERT_FALSE(m.children.isEmpty());
    const BackupNode &row = m.children.first();
    EXPECT_EQ(row.name, u("fundmaterial"));
    EXPECT_EQ(row.attributeNames(), QStringList({u("fundmaterial_id"), u("vorgang_id"),
                                                 u("version_pool"), u("version_lokal"),
                                                 u("deprecated")}));
    EXPECT_EQ(row.childNames(),
              QStringList({u("fund_id"), u("material"), u("timestamp"), u("grabungsleiter")}));
    // The first row is find 1031, and 1031 % 28 + 1 = 24 gives its day.
    EXPECT_EQ(row.child(u("timestamp")).text, u("2013-01-24T08:00:00.000"));
    // The set drops repeated ids, so equal sizes mean that every row has an id of its own; the
    // check after it rules out an empty one.
    QSet<QString> made;
    for (const BackupNode &r : m.children)
        made << r.attribute(u("fundmaterial_id"));
    EXPECT_EQ(made.size(), m.children.size());
    EXPECT_FALSE(made.contains(QString()));
}

// A find takes its trench, plan, cut and feature from its group, and only the timestamp is its
// own. A plan fills flaechenplanum_id, while a profile leaves it nil and gives a cut instead. That
// cut is looked up by the group's trench and the profile together, so 104 (trench 71 with a
// profile of 72) and 105 (no trench) find none.
TEST_P(VeldamarFinds, ContextsPlaceEveryFindOnItsGroupsTrenchPlanOrCutAndFeature)
{
    fillFinds();
    single({1022, 102, 2});
    single({1023, 102, 3, 9999}); // no dating row: no find object, still a context
    group({104, 7, 6001, 6002, 71, 722}); // a profile of the other trench
    group({105, 7, 6001, 6002, 0, 712});  // a profile without the group's trench
    const BackupNode root = writeAll({mExportDB::exportVeldamarAnschnitt,
                                      mExportDB::exportVeldamarFundkontext,
                                      mExportDB::exportVeldamarFunde});
    const BackupNode &cuts = root.child(u("anschnitte"));
    QString cutOfP;
    // No feature is linked to a profile in this data, so 712 has just its own cut and the loop
    // finds a single match.
    for (const BackupNode &c : cuts.children)
        if (c.child(u("profil_id")).text == findBare(712))
            cutOfP = c.attribute(u("anschnitt_id"));
    ASSERT_FALSE(cutOfP.isEmpty());
    // Shortens an id to nil, cut or its last four digits. A cut other than P's would show up as
    // four characters of its own id and fail the comparison.
    const auto shortName = [&](const QString &v) {
        return v == kNilFind ? u("nil") : v == cutOfP ? u("cut") : v.right(4);
    };
    QStringList got;
    const BackupNode &k = root.child(u("fundkontext"));
    for (const BackupNode &r : k.children) {
        EXPECT_EQ(r.childNames(),
                  QStringList({u("fund_id"), u("flaeche_id"), u("flaechenplanum_id"),
                               u("grobraster_id"), u("flaechen_zeile"), u("flaechen_spalte"),
                               u("befund_id"), u("befundplanum_id"), u("befundsektor_id"),
                               u("befund_zeile"), u("befund_spalte"), u("anschnitt_id"),
                               u("schicht_id"), u("timestamp"), u("grabungsleiter"),
                               u("stadtkernbefund_id")}));
        for (const char *nil : {"grobraster_id", "befundplanum_id", "befundsektor_id",
                                "schicht_id", "stadtkernbefund_id"})
            EXPECT_EQ(r.child(u(nil)).text, kNilFind) << nil;
        for (const char *zero : {"flaechen_zeile", "flaechen_spalte", "befund_zeile",
                                 "befund_spalte"})
            EXPECT_EQ(r.child(u(zero)).text, u("0")) << zero;
        got << QStringList({shortName(r.child(u("fund_id")).text),
                            shortName(r.child(u("flaeche_id")).text),
                            shortName(r.child(u("flaechenplanum_id")).text),
                            shortName(r.child(u("befund_id")).text),
                            shortName(r.child(u("anschnitt_id")).text),
                            r.child(u("timestamp")).text.left(10)})
                   .join(u(" "));
    }
    // Each group followed by its single finds, which repeat its placement;
    // the placeholder trench and feature 0 are named by the nil GUID.
    EXPECT_EQ(got, QStringList({u("0101 0071 nil nil cut 2011-03-07"),
                                u("1012 0071 nil nil cut 2013-01-05"),
                                u("1011 0071 nil nil cut 2013-01-04"),
                                u("0102 0071 0711 0701 nil 2011-03-07"),
                                u("1021 0071 0711 0701 nil 2013-01-14"),
                                u("1022 0071 0711 0701 nil 2013-01-15"),
                                u("1023 0071 0711 0701 nil 2013-01-16"),
                                u("0103 nil nil nil nil 2011-03-07"),
                                u("0104 0071 nil nil nil 2011-03-07"),
                                u("0105 nil nil nil nil 2011-03-07")}));
    // Makes sure the section has rows, as the next check would also pass on an empty one. 1023
    // must be missing there because of its dating 9999, though it has a context above.
    EXPECT_FALSE(texts(root.child(u("fundobjekte")), "fundnummer").isEmpty());
    QStringList objects = ids(root.child(u("fundobjekte")), "fund_id");
    EXPECT_FALSE(objects.contains(findBare(1023)));
    QSet<QString> made;
    for (const BackupNode &r : k.children)
        made << r.attribute(u("fundkontext_id"));
    EXPECT_EQ(made.size(), k.children.size());
}

// No rows are added beyond those of SetUp. The section elements must still be written, in the
// order of the calls and without children.
TEST_P(VeldamarFinds, AnExcavationWithoutFindsWritesTheThreeSectionsEmpty)
{
    const BackupNode root = writeAll({mExportDB::exportVeldamarFundkontext,
                                      mExportDB::exportVeldamarFundMaterial,
                                      mExportDB::exportVeldamarFunde});
    EXPECT_EQ(root.childNames(),
              QStringList({u("fundkontext"), u("fundmaterial"), u("fundobjekte")}));
    for (const BackupNode &s : root.children)
        EXPECT_TRUE(s.children.isEmpty()) << s.name.toStdString();
}

// Compares a full export with counts taken from the database and with a second export: ids made
// for contexts and materials must differ between the two, ids of finds must stay the same.
TEST_P(VeldamarFinds, TheBackupPassesTheSchemaAndItsFindsAgreeWithTheDatabaseAcrossTwoExports)
{
    fillFinds();
    // These two finds bring the material rows, one with the sub term T3 and one falling back to
    // the class term GLAS.
    single({1031, 103, 1, 6001, 6010, 100, 7001, 7003});
    single({1032, 102, 2, 6001, 6010, 110, 7002, 7004});
    const TwoExports e = exportTwiceCheckingTheFirst();
    if (!e.ready)
        return;
    const QString &xmllint = e.xmllint, &python = e.python, &a = e.first, &b = e.second;
    const auto xpath = [&](const char *expr) {
        return checkerOutput(xmllint, {u("--xpath"), u(expr), a}).trimmed();
    };
    // The two stated joins and the excavation's groups with their single
    // finds, as the database's own shell counts them.
    QStringList rows;
    // The first number counts what passes the dating and form joins: groups 102 and 103 and five
    // single finds, 7 in all. The second needs no concordance and counts all 3 groups and 5 finds,
    // so 8 contexts.
    if (!shellRows(u("SELECT (SELECT COUNT(*) FROM tbFundGrp g, tbVeldamarKonkordanz v, "
                     "tbVeldamarKonkordanz b WHERE g.FndDatierungVon = v.id AND v.type IN (0, 1) "
                     "AND g.FndDatierungBis = b.id AND b.type IN (0, 1) AND g.FndAsgNr = 7) + "
                     "(SELECT COUNT(*) FROM tbEFund e, tbFundGrp g, tbVeldamarKonkordanz d, "
                     "tbVeldamarKonkordanz f WHERE e.FndDatierung = d.id AND d.type IN (0, 1) "
                     "AND e.FndForm = f.id AND f.type IN (0, 10) AND e.FndGrpNr = g.FndGrpID "
                     "AND g.FndAsgNr = 7), (SELECT COUNT(*) FROM tbFundGrp WHERE FndAsgNr = 7) + "
                     "(SELECT COUNT(*) FROM tbEFund e, tbFundGrp g WHERE e.FndGrpNr = g.FndGrpID "
                     "AND g.FndAsgNr = 7)"),
                   rows))
        return;
    ASSERT_EQ(rows.size(), 1);
    // The shell puts both counts on one line, parted by a bar, here 7|8.
    const QStringList counts = rows.first().trimmed().split(u'|');
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(xpath("count(//fundobjekte/fund)"), counts.at(0));
    EXPECT_EQ(xpath("count(//fundkontext/fundkontext)"), counts.at(1));
    QProcess py;
    // The ids helper skips elements without the attribute, which matters because a section and its
    // rows may share a tag. Context ids are gathered from both files into one list: 8 + 8 = 16,
    // all different, and likewise 2 + 2 = 4 for the materials. The three contexts with a cut are
    // group 101 and its finds 1011 and 1012. The section text is put in upper case first, so the
    // search in it does not depend on case.
    py.start(python,
             {u("-c"),
              u("import sys, xml.etree.ElementTree as E\n"
                "nil = '00000000-0000-0000-0000-000000000000'\n"
                "r, s = (E.parse(f).getroot() for f in sys.argv[1:3])\n"
                "print(' '.join(e.text for e in r.iter('fundnummer')))\n"
                "cuts = {c.get('anschnitt_id'): c for c in r.iter('anschnitt')}\n"
                "linked = [k.find('anschnitt_id').text for k in r.find('fundkontext')]\n"
                "own = [cuts.get(c) for c in linked if c != nil]\n"
                "print(len(own), all(c is not None and c.find('befund_id').text == nil "
                "for c in own))\n"
                "text = E.tostring(r.find('fundkontext'), encoding='unicode').upper()\n"
                "print('321524DA' in text or '521424DA' in text)\n"
                "print([bool(m.text) for m in r.iter('material')])\n"
                "ids = lambda t, a: [e.get(a) for e in t.iter() if e.get(a)]\n"
                "for a in ('fundkontext_id', 'fundmaterial_id'):\n"
                "    both = ids(r, a) + ids(s, a)\n"
                "    print(a, len(both), len(set(both)) == len(both))\n"
                "print(set(ids(r, 'fund_id')) == set(ids(s, 'fund_id')))\n"),
              a, b});
    // Gives Python 30 seconds and is false on a timeout or when it could not start, so the output
    // is compared only after a finished run.
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              u("1 2 3 4 5 6 7\n3 True\nFalse\n[True, True]\n"
                "fundkontext_id 16 True\nfundmaterial_id 4 True\nTrue"))
        << py.readAllStandardError().toStdString();
}

SEDIMO_DB_BACKENDS(VeldamarFinds);

} // namespace
