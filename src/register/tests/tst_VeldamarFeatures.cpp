// The Veldamar sections that place features: cuts with the cut index,
// profile data, features with their dating term and phase, contexts.
#include "register/VeldamarDocument.h"
#include "register/VeldamarForms.h"
#include "register/mExportDB_veldamar.h"
#include "register/tests/VeldamarFixture.h"

#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Writes n in decimal, padded to twelve digits, into the last group of a braced GUID: gid(712)
// gives {0B000000-0000-0000-0000-000000000712}. Because the GUID ends in the row's number, the
// tests can cut an exported id to its last three digits and still tell the rows apart.
QString gid(int n)
{
    return QStringLiteral("{0B000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}
// Takes the 36 characters between the braces, which is the form the exported ids are compared
// with.
QString bare(int n)
{
    return gid(n).mid(1, 36);
}
const QString kNil = VeldamarForms::kNilGuid;

class VeldamarFeatures : public VeldamarFixture
{
protected:
    void SetUp() override
    {
        VeldamarFixture::SetUp();
        // The base SetUp may skip or fail, and that ends only the base function; without this
        // check the insert below would still run against a database that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        addSevenAndEight(gid(8), u("O'Brien"));
    }
    // The default guid is an invalid QVariant and stands for gid(id). A caller who wants NULL in
    // mGUID has to pass a typed null QVariant, since that one counts as valid. BfnNr gets the id
    // as text, so 701 there cannot be confused with a running number such as 1.
    void feature(int id, int asg, int sort, int kurz, int dating, const QVariant &guid = {})
    {
        exec(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID, "
               "BfnKurzansprache, BfnDatierung, BfnLage, LastChange) VALUES (?, ?, ?, ?, 0, 0, ?, "
               "?, ?, 'Nord', '2011-03-07 14:05:09')"),
             {id, asg, QString::number(id), sort, guid.isValid() ? guid : QVariant(gid(id)), kurz,
              dating});
    }
    // The link's own GUID is built from both ids: link(701, 712) gives gid(97012). Just the last
    // digit of the area goes in, so two areas of one feature that end in the same digit, say 712
    // and 722, would share a GUID.
    void link(int feature, int area, const char *when = "2011-04-01 10:00:00")
    {
        exec(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID, mGUID, LastChange) VALUES "
               "(?, ?, ?, ?)"),
             {feature, area, gid(90000 + feature * 10 + area % 10), u(when)});
    }

    // Trench T (71) of excavation 7 with profile P (712) linked to three
    // features and plan 711 linked to one; a trench link; feature 704
    // without a dating row; trench 81 of excavation 8 with its profile.
    void fillCuts()
    {
        // Entry 5002 exists with an empty category. A feature that uses it is still exported, with
        // an empty interpretation, unlike a feature whose entry is missing.
        exec(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) VALUES "
               "(5001, 1, 'Grube'), (5002, 1, '')"));
        // Types 0 and 1 serve as datings here and type 5 does not. Row 6004 has a fitting type but
        // a NULL term, which has to come out as empty text and not drop the feature.
        exec(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES (6001, 1, 'AB1'), "
               "(6002, 0, 'EZ'), (6003, 5, 'MAT'), (6004, 1, NULL)"));
        // Trench 72 stores its GUID in lower case and without braces, so the context rows that
        // name it also show that this form is accepted.
        exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3, "
               "mGUID) VALUES (71, 7, '1', 1, 0, 0, ?), (72, 7, '2', 2, 0, 0, ?), "
               "(81, 8, '1', 1, 0, 0, ?)"),
             {gid(71), bare(72).toLower(), gid(81)});
        // FlaecheArt 1 is a plan and 2 a profile; 713 has the further kind 3. Profile 812 belongs
        // to excavation 8 and must not appear in an export of 7.
        exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, Sort1, "
               "Sort2, Sort3, mGUID, FlaecheAnlage, LastChange) VALUES "
               "(711, 71, 1, 'P1', 1, 0, 0, ?, '2010-06-01 00:00:00', '2011-03-07 14:05:09'), "
               "(712, 71, 2, 'A', 2, 0, 0, ?, NULL, '2011-03-07 14:05:09'), "
               "(713, 72, 3, 'X', 1, 0, 0, ?, '2010-06-02 00:00:00', '2011-03-07 14:05:09'), "
               "(812, 81, 2, 'A', 1, 0, 0, ?, '2010-06-03 00:00:00', '2011-03-07 14:05:09')"),
             {gid(711), gid(712), gid(713), gid(812)});
        feature(701, 7, 1, 5001, 6001);
        feature(702, 7, 2, 5001, 6002);
        feature(703, 7, 3, 5002, 6004);
        feature(704, 7, 4, 5001, 6003); // its dating maps a material: no feature record
        feature(801, 8, 1, 5001, 6001);
        for (int f : {701, 702, 703})
            link(f, 712);
        // These two links of 701 lead to a plan and to a kind-3 area. They give contexts but no
        // cuts.
        link(701, 711);
        link(701, 713);
        link(801, 812);
        // Feature 801 belongs to excavation 8 yet is linked to trench 72 of excavation 7, so it
        // shows that a context is chosen by the excavation of the trench and not by that of the
        // feature.
        exec(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID, mGUID, LastChange) VALUES "
               "(702, 71, ?, '2011-05-01 08:00:00'), (801, 72, ?, '2011-05-01 08:00:00')"),
             {gid(1), gid(2)});
    }

    // Runs the writers for excavation 7 on one document, in the order given, and parses the
    // result. The order matters: exportVeldamarAnschnitt fills the index rsAnschnitte, so it has
    // to come before a writer whose rows name a cut.
    BackupNode writeAll(std::initializer_list<qint32 (*)(qint32, VeldamarDocument &,
                                                          VeldamarElement)> writers)
    {
        VeldamarDocument doc;
        // ASSERT_EQ cannot be used here, as it returns without a value and this function returns a
        // BackupNode. A writer that does not return 1 is therefore recorded and the later ones
        // still run.
        for (auto w : writers)
            EXPECT_EQ(w(7, doc, doc.root()), 1);
        // The cut ids the index holds stay as written, to compare with it.
        QSet<QString> known = knownIds();
        for (const auto &row : mExportDB::rsAnschnitte().rows())
            known << row.anschnittID;
        return readBackupBytes(doc.toUtf8(), known);
    }
};

// Four cuts are due: one for profile 712 itself and one for each of its links to 701, 702 and 703.
TEST_P(VeldamarFeatures, ProfileCutsComeFirstAndTheIndexHoldsTheProfilesOwnCut)
{
    fillCuts();
    const BackupNode root = writeAll({mExportDB::exportVeldamarAnschnitt,
                                      mExportDB::exportVeldamarProfildaten});
    const BackupNode &cuts = root.child(u("anschnitte"));
    // ASSERT, because children.at(0) below would be out of range in an empty section.
    ASSERT_EQ(cuts.children.size(), 4);
    EXPECT_EQ(texts(cuts, "profil_id"), QStringList({bare(712), bare(712), bare(712), bare(712)}));
    // A cut names either the trench or a feature: the profile's own cut has trench 71 and the nil
    // feature, the link cuts have the nil trench and their feature.
    EXPECT_EQ(texts(cuts, "flaeche_id"), QStringList({bare(71), kNil, kNil, kNil}));
    EXPECT_EQ(texts(cuts, "befund_id"), QStringList({kNil, bare(701), bare(702), bare(703)}));
    // Profile 712 has a NULL FlaecheAnlage, and its own cut carries 1900-01-01. The link cuts take
    // the day of the link's LastChange.
    EXPECT_EQ(texts(cuts, "anschnitt_datum"),
              QStringList({u("1900-01-01"), u("2011-04-01"), u("2011-04-01"), u("2011-04-01")}));
    EXPECT_EQ(texts(cuts, "anschnittbezeichnung").first(), u("Anschnitt 1"));
    EXPECT_EQ(texts(cuts, "bemerkung").first(), u("kein Wert"));
    EXPECT_EQ(cuts.children.at(0).childNames(),
              QStringList({u("flaeche_id"), u("befund_id"), u("profil_id"),
                           u("anschnittbezeichnung"), u("bemerkung"), u("anschnitt_datum"),
                           u("timestamp"), u("grabungsleiter")}));
    // One index row, the profile cut's id; found with braces and any case.
    const auto &index = mExportDB::rsAnschnitte();
    ASSERT_EQ(index.rows().size(), 1);
    EXPECT_EQ(index.rows().first().anschnittID, cuts.children.at(0).attribute(u("anschnitt_id")));
    EXPECT_EQ(index.lookup(gid(71).toLower(), bare(712)), index.rows().first().anschnittID);
    // Both halves of the key must match: neither the wrong trench with the right profile nor the
    // right trench with plan 711 finds a row. A miss gives an empty string, not the nil GUID.
    EXPECT_EQ(index.lookup(bare(72), bare(712)), QString());
    EXPECT_EQ(index.lookup(bare(71), bare(711)), QString());
    // The quote and the star are plain characters to the lookup; they neither break it nor match
    // every profile.
    EXPECT_EQ(index.lookup(u("'") + bare(71), u("*")), QString());

    const BackupNode &data = root.child(u("profildaten"));
    ASSERT_EQ(data.children.size(), 4);
    EXPECT_EQ(data.children.at(0).childNames(),
              QStringList({u("profil_id"), u("flaeche_id"), u("befund_id"), u("timestamp"),
                           u("grabungsleiter")}));
    // One row for the profile and one per link, in the same order as the cuts.
    EXPECT_EQ(texts(data, "befund_id"), QStringList({kNil, bare(701), bare(702), bare(703)}));
    // New ids: four cuts and four profile data, all different.
    QSet<QString> ids;
    // Takes the first attribute of a row as its id, so this relies on the writers putting the id
    // first. An id used twice, within a section or across both, would leave fewer than 4 + 4 = 8
    // in the set.
    for (const BackupNode *s : {&cuts, &data})
        for (const BackupNode &r : s->children)
            ids << r.attributes.first().second;
    EXPECT_EQ(ids.size(), 8);
}

// The missing GUID is reported while the cuts are being written, and the export then goes on: the
// writer still returns 1 and all four cuts are in the document. Only the index row is lost, as the
// trench GUID is part of its key.
TEST_P(VeldamarFeatures, ANullTrenchGuidOfAProfileAddsNoIndexRowAfterContinuing)
{
    fillCuts();
    exec(u("UPDATE tbSchnitt SET mGUID = NULL WHERE SchnittID = 71"));
    // The answer has to be queued before the export starts, because the error comes up in the
    // middle of it.
    script({u("error: 1")});
    const BackupNode root = writeAll({mExportDB::exportVeldamarAnschnitt});
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("exportVeldamarAnschnitt"));
    EXPECT_EQ(ErrPtnr::currentError().number(), 94);
    EXPECT_TRUE(mExportDB::rsAnschnitte().rows().isEmpty());
    EXPECT_EQ(root.child(u("anschnitte")).children.size(), 4);
}

// Each context is boiled down to feature, trench, plan, cut and day, so that one comparison covers
// both content and order. The link of 801 to profile 812 gives no row, since trench 81 is not in
// excavation 7.
TEST_P(VeldamarFeatures, ContextsPlaceEachLinkByItsKind)
{
    fillCuts();
    const BackupNode root = writeAll({mExportDB::exportVeldamarAnschnitt,
                                      mExportDB::exportVeldamarBefundkontext});
    // Own cuts come before link cuts, so the first one is P's. The contexts must name this cut,
    // not the one made for their link.
    const QString cut = root.child(u("anschnitte")).children.at(0).attribute(u("anschnitt_id"));
    QStringList got;
    for (const BackupNode &r : root.child(u("befundkontext")).children) {
        EXPECT_EQ(r.childNames(),
                  QStringList({u("befund_id"), u("flaeche_id"), u("flaechenplanum_id"),
                               u("grobraster_id"), u("flaechen_zeile"), u("flaechen_spalte"),
                               u("anschnitt_id"), u("schicht_id"), u("timestamp"),
                               u("grabungsleiter")}));
        EXPECT_EQ(r.child(u("grobraster_id")).text, kNil);
        EXPECT_EQ(r.child(u("schicht_id")).text, kNil);
        // The two texts are joined, so "00" means that row and column are each 0.
        EXPECT_EQ(r.child(u("flaechen_zeile")).text + r.child(u("flaechen_spalte")).text, u("00"));
        // An id that is neither P's cut nor nil is kept in full below, so a wrong cut can be read
        // from the failure message.
        const QString c = r.child(u("anschnitt_id")).text;
        got << r.child(u("befund_id")).text.right(3) + u(" ") + r.child(u("flaeche_id")).text.right(3) +
                   u(" ") + r.child(u("flaechenplanum_id")).text.right(3) + u(" ") +
                   (c == cut ? u("cut") : c == kNil ? u("nil") : c) + u(" ") +
                   r.child(u("timestamp")).text.left(10);
    }
    // Trench 71: the trench link (no plan), the plan link, the three
    // profile links with P's cut and no plan; trench 72: the trench link of
    // a feature of excavation 8, the kind-3 link by the profile rule, which
    // finds no cut.
    EXPECT_EQ(got, QStringList({u("702 071 000 nil 2011-05-01"), u("701 071 711 nil 2011-04-01"),
                                u("701 071 000 cut 2011-04-01"), u("702 071 000 cut 2011-04-01"),
                                u("703 071 000 cut 2011-04-01"), u("801 072 000 nil 2011-05-01"),
                                u("701 072 000 nil 2011-04-01")}));
}

// A feature is dropped when its short description or its dating finds no fitting row: 704 through
// type 5, 707 through entry 4711, 708 through 9999. The number 0 does find a row, one with an
// empty text, so 705 and 706 stay.
TEST_P(VeldamarFeatures, FeaturesNeedTheirEntryAndADatingRowAndAreNumberedWithoutGaps)
{
    fillCuts();
    // Id and sort order run against each other here: of the two phases of 701, 7102 with Sort1 1
    // must win over 7101 with Sort1 2.
    exec(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung, Sort1, Sort2, Sort3, "
           "mGUID) VALUES (7101, 7, 'spät', 2, 0, 0, ?), (7102, 7, 'früh', 1, 0, 0, ?)"),
         {gid(7101), gid(7102)});
    exec(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (701, 7101), (701, 7102), "
           "(703, 7101)"));
    feature(705, 7, 5, 5001, 0);    // dating 0: the template row (0, 0, '')
    feature(706, 7, 6, 0, 6001);    // short description 0: the empty entry
    feature(707, 7, 7, 4711, 6001); // no such entry
    feature(708, 7, 8, 5001, 9999); // no concordance row
    const BackupNode f = writeAll({mExportDB::exportVeldamarBefunde}).child(u("befunde"));
    QStringList ids;
    for (const BackupNode &r : f.children)
        ids << r.attribute(u("befund_id")).right(3);
    EXPECT_EQ(ids, QStringList({u("701"), u("702"), u("703"), u("705"), u("706")}));
    // This is a running count of the rows written, not BfnNr: 705 gets 4 because 704 was left out
    // before it.
    EXPECT_EQ(texts(f, "befundnummer"), QStringList({u("1"), u("2"), u("3"), u("4"), u("5")}));
    EXPECT_EQ(texts(f, "datierung_xtree_von"), QStringList({u("AB1"), u("EZ"), u(""), u(""), u("AB1")}));
    EXPECT_EQ(texts(f, "datierung_xtree_bis"), texts(f, "datierung_xtree_von"));
    EXPECT_EQ(texts(f, "interpretation"), QStringList({u("Grube"), u("Grube"), u(""), u("Grube"), u("")}));
    EXPECT_EQ(texts(f, "phase"), QStringList({bare(7102), kNil, bare(7101), kNil, kNil}));
    // The only date feature() stores is LastChange, 2011-03-07, and it is not borrowed for
    // befund_datum.
    EXPECT_EQ(texts(f, "befund_datum").first(), u("1900-01-01"));
    EXPECT_EQ(texts(f, "historische_daten"),
              QStringList({u("kein Wert"), u("kein Wert"), u("kein Wert"), u("kein Wert"),
                           u("kein Wert")}));
    EXPECT_EQ(f.children.at(0).childNames(),
              QStringList({u("befundnummer"), u("befundbezeichnung"), u("interpretation"),
                           u("bemerkung"), u("datierung_xtree_von"), u("datierung_xtree_bis"),
                           u("befund_datum"), u("timestamp"), u("grabungsleiter"), u("phase"),
                           u("historische_daten")}));
}

// Ids made during an export must be new in the second run, while the features keep the GUIDs they
// have in the database.
TEST_P(VeldamarFeatures, TheBackupPassesTheSchemaAndItsCutsAndIdsHoldAcrossTwoExports)
{
    fillCuts();
    const TwoExports e = exportTwiceCheckingTheFirst();
    if (!e.ready)
        return;
    const QString &xmllint = e.xmllint, &python = e.python, &a = e.first, &b = e.second;
    const auto xpath = [&](const char *expr) {
        return checkerOutput(xmllint, {u("--xpath"), u(expr), a}).trimmed();
    };
    // Profiles plus profile links of the excavation, as the database counts them.
    QStringList rows;
    // Counted straight from the tables, so the document is not measured against the exporter's own
    // results. With this data it is 1 profile plus 3 profile links, 4 in all.
    if (!shellRows(u("SELECT (SELECT COUNT(*) FROM tbFlaeche, tbSchnitt WHERE FlaecheSchnittNr = "
                     "SchnittID AND FlaecheArt = 2 AND SchnittAsgNr = 7) + (SELECT COUNT(*) FROM "
                     "tbFlaechenZuordnung z, tbFlaeche f, tbSchnitt s, tbBefund b WHERE z.FlaecheID "
                     "= f.FlaecheID AND z.BfnID = b.BfnID AND f.FlaecheSchnittNr = s.SchnittID AND "
                     "f.FlaecheArt = 2 AND s.SchnittAsgNr = 7)"),
                   rows))
        return;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(xpath("count(//anschnitte/anschnitt)"), rows.first().trimmed());
    // Section and row share the name, so the path counts the inner elements: 701, 702 and 703,
    // without 704.
    EXPECT_EQ(xpath("count(//befunde/befunde)"), u("3"));
    QProcess py;
    // With -c, sys.argv[0] is "-c" itself, so argv[1:3] are the two files and argv[3] is the
    // profile's GUID. As sections and rows can share a tag, the script drops profildaten elements
    // without an id. The cuts dictionary folds equal ids, so a size below the number of elements
    // would reveal a duplicate.
    py.start(python,
                  {u("-c"),
                   u("import sys, xml.etree.ElementTree as E\n"
                     "nil = '00000000-0000-0000-0000-000000000000'\n"
                     "r, s = (E.parse(f).getroot() for f in sys.argv[1:3])\n"
                     "print(' '.join(e.text for e in r.iter('befundnummer')))\n"
                     "cuts = {c.get('anschnitt_id'): c for c in r.iter('anschnitt')}\n"
                     "linked = [k.find('anschnitt_id').text for k in r.find('befundkontext').findall('befundkontext')]\n"
                     "own = [cuts.get(c) for c in linked if c != nil]\n"
                     "print(len(own), all(c is not None and c.find('befund_id').text == nil and "
                     "c.find('profil_id').text == sys.argv[3] for c in own))\n"
                     "pd = [p.get('profildaten_id') for p in r.iter('profildaten')]\n"
                     "pd = [p for p in pd if p]\n"
                     "print(len(pd), len(pd) == len(set(pd)), len(cuts) == "
                     "len(list(r.iter('anschnitt'))))\n"
                     "ids = lambda t, a: {e.get(a) for e in t.iter()} - {None}\n"
                     "print(not (ids(r, 'befundkontext_id') & ids(s, 'befundkontext_id')), "
                     "not (ids(r, 'anschnitt_id') & ids(s, 'anschnitt_id')))\n"
                     "f = lambda t: sorted(e.text for e in t.iter('befund_id') if e.text)\n"
                     "print(f(r) == f(s), ids(r, 'befund_id') == ids(s, 'befund_id'))\n"),
                   a, b, bare(712)});
    // This is also false when Python could not be started, so a missing run is not mistaken for
    // wrong output.
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              u("1 2 3\n3 True\n4 True True\nTrue True\nTrue True"))
        << py.readAllStandardError().toStdString();
}

SEDIMO_DB_BACKENDS(VeldamarFeatures);

} // namespace
