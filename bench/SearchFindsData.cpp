// The generated single finds, find groups, details, measures, archive rows
// and museum objects the benchmarks of the global search run on.
#include "SearchFindsData.h"

#include "BenchFixture.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QStringList>
#include <random>

namespace {

// The seed and the order of the draws in fill determine the data: one more or one less draw
// changes every row after it, and figures no longer compare with earlier ones.
constexpr unsigned kSeed = 2716;
// Groups are spread over the excavation ids 1 to 100; the search in tenCriteria relies on 7 being
// among them.
constexpr int kExcavations = 100;
// Finds made to meet all ten criteria, one in this many.
constexpr int kClusterEvery = 250;

using BenchSearch::sqlText;
using BenchSearch::stamp;

} // namespace

namespace SearchFindsData {

using BenchSearch::Candidate;

// Each entry is a table, an index name and its columns in index order; fill hands the list to
// chooseIndexes. In ixFndMasse_Wert the measure kind comes first, so the values of one kind lie
// together and a range of them can be read in one stretch.
const QList<Candidate> &candidates()
{
    static const QList<Candidate> list = {
        {"tbEFund", "ixEFund_Material", {"FndMaterial"}},
        {"tbEFund", "ixEFund_MaterialHaupt", {"FndMaterialHaupt"}},
        {"tbEFund", "ixEFund_MaterialUnter", {"FndMaterialUnter"}},
        {"tbEFund", "ixEFund_Datierung", {"FndDatierung"}},
        {"tbEFund", "ixEFund_LastChange", {"LastChange"}},
        {"tbEFund", "ixEFund_KoordX", {"FndKoordX"}},
        {"tbEFund", "ixEFund_KoordRechts", {"FndKoordRechts"}},
        {"tbFndMasse", "ixFndMasse_Wert", {"MasseBezeichnungID", "FndMasseWert"}},
        {"tbFundRestDetails", "ixFundRestDetails_AuswahlID", {"FndDetailAuswahlID", "FndDetailFndID"}},
        {"tbMusAnforderung", "ixMusAnforderung_AusleihID", {"MusAnforderung_AusleihID", "MusAnforderung_AuswahlID"}},
        {"tbMusAnforderungTxt", "ixMusAnforderungTxt_AusleihID", {"MusAnforderung_AusleihID"}},
    };
    return list;
}

// Rows written and the list emptied for the next ones.
static void insertRows(Connection &c, const QString &head, QStringList &rows)
{
    // The qualified name is needed: without it this function would call itself.
    BenchSearch::insertRows(c, head, rows);
    // fill uses the same lists for one table after another; rows left in them would go into the
    // next table too.
    rows.clear();
}

// Lookup ids: materials 94000 + 10 m (sub entries + 1..3), datings 92000 +
// 10 m (+ 1..4), form entries (list 300) 95000 + 10 m (+ 1..4), measure
// kinds 96000 + k, restoration steps 97000 + k, requirements 98000 + k.
void fill(Connection &c, int scale)
{
    std::mt19937 rng(kSeed);
    // Gives 0 to n - 1; n must be greater than zero because it is the divisor.
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    Transaction tx(c);
    QStringList rows;
    // s = 0 is the main entry without a parent, 1 to 3 are its sub entries. For m = 2 and s = 1
    // the row is 94021 with parent 94020, the material tenCriteria asks for.
    for (int m = 0; m < 20; ++m)
        for (int s = 0; s <= 3; ++s)
            rows << QStringLiteral("(%1, 'Material %2.%3', 0, %4)")
                        .arg(94000 + m * 10 + s).arg(m).arg(s).arg(s ? QString::number(94000 + m * 10) : QStringLiteral("Null"));
    for (int m = 0; m < 10; ++m)
        for (int s = 0; s <= 4; ++s)
            rows << QStringLiteral("(%1, 'Datierung %2.%3', 0, %4)")
                        .arg(92000 + m * 10 + s).arg(m).arg(s).arg(s ? QString::number(92000 + m * 10) : QStringLiteral("Null"));
    for (int m = 0; m < 30; ++m)
        for (int s = 0; s <= 4; ++s)
            rows << QStringLiteral("(%1, 'Form %2.%3', 300, %4)")
                        .arg(95000 + m * 10 + s).arg(m).arg(s).arg(s ? QString::number(95000 + m * 10) : QStringLiteral("Null"));
    for (int k = 0; k < 5; ++k)
        rows << QStringLiteral("(%1, 'Mass %2', 350, Null)").arg(96000 + k).arg(k);
    for (int k = 0; k < 10; ++k)
        rows << QStringLiteral("(%1, 'Schritt %2', 0, Null)").arg(97000 + k).arg(k);
    for (int k = 0; k < 10; ++k)
        rows << QStringLiteral("(%1, 'Anforderung %2', 0, Null)").arg(98000 + k).arg(k);
    for (int k = 0; k < 3; ++k)
        rows << QStringLiteral("(%1, 'Lager %2', 0, Null)").arg(99000 + k).arg(k);
    insertRows(c, QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr)"),
               rows);
    // Clears the id range that the six classes below are written to, 100 to 150 in steps of ten.
    c.executeRaw(QStringLiteral("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID BETWEEN 100 AND 150"));
    const char *names[] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};
    // i = 2 gives 120, the class that the cluster finds and tenCriteria use.
    for (int i = 0; i < 6; ++i)
        rows << QStringLiteral("(%1, '%2')").arg(100 + 10 * i).arg(QString::fromUtf8(names[i]));
    insertRows(c, QStringLiteral("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText)"), rows);

    const int groups = BenchFixture::size(20000, 200) * scale;
    const int finds = BenchFixture::size(100000, 1000) * scale;
    for (int id = 1; id <= groups; ++id)
        rows << QStringLiteral("(%1, '%2', %3, %4)")
                    .arg(id).arg(id).arg(1 + pick(kExcavations))
                    .arg(sqlText(QStringLiteral("Fundzettel %1").arg(id)));
    insertRows(c, QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo)"), rows);

    // The groups of excavation 7 hold the finds made to meet the criteria.
    QList<int> groupsOf7;
    {
        // Reads back the groups just inserted, still inside the transaction. At least one must lie
        // in excavation 7, as the size of the list is a divisor for pick below; with 200 groups
        // only about two are to be expected there, so check this after changing the seed or the
        // draws before it.
        Recordset rs = c.query(QStringLiteral("SELECT FndGrpID FROM tbFundGrp WHERE FndAsgNr = 7"));
        for (; !rs.isEOF(); rs.moveNext())
            groupsOf7 << int(rs.field(0).toLongLong());
    }
    QStringList details, measures;
    for (int id = 1; id <= finds; ++id) {
        // Ids 250, 500, 750 and so on: 400 of 100,000 finds. For these the values below are fixed
        // or kept inside the ranges of tenCriteria, so a change there has to be made here as well.
        const bool cluster = id % kClusterEvery == 0;
        const int grp = cluster ? groupsOf7.at(pick(int(groupsOf7.size()))) : 1 + pick(groups);
        const int klass = cluster ? 120 : 100 + 10 * pick(6);
        const int haupt = cluster ? 94020 : 94000 + pick(20) * 10;
        // For the cluster this is dating 92020 or one of its sub entries 92021 to 92024.
        const int dat = cluster ? 92020 + pick(5) : 92000 + pick(10) * 10 + pick(5);
        // Cluster finds begin between 150 and 249, inside the 100 to 400 of tenCriteria; the
        // others between -500 and 1499.
        const int von = cluster ? 150 + pick(100) : -500 + pick(2000);
        const bool restored = cluster || pick(3) == 0;
        // About one other find in twenty also says "Grube", so the memo criterion alone finds more
        // than the cluster.
        const QString memo = (cluster || pick(20) == 0) ? QStringLiteral("Grube %1").arg(id)
                                                       : QStringLiteral("Streufund %1").arg(id);
        // The fifteen values follow the column list of tbEFund, which is written out twice below;
        // a new column has to be added in all three places. The sub material is the main one plus
        // 1 to 3, so the pair fits together. Cluster coordinates run from 10 to 59, within the
        // searched 10 to 60.
        rows << QStringLiteral("(%1, 'E%2', %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15)")
                    .arg(id).arg(id).arg(grp).arg(sqlText(memo)).arg(klass).arg(haupt)
                    .arg(haupt + 1 + pick(3)).arg(dat).arg(von).arg(von + pick(200))
                    .arg(sqlText(QStringLiteral("2025-01-01 00:00:00")))
                    .arg(restored ? sqlText(QStringLiteral("2025-06-01 00:00:00")) : QStringLiteral("Null"))
                    .arg(cluster ? 10 + pick(50) : pick(1000))
                    .arg(pick(100000) / 10.0)
                    .arg(stamp(rng));
        // Two details a find; the cluster carries the form 95010 or its sub entry.
        details << QStringLiteral("(%1, 0, %2)").arg(id).arg(cluster ? 95010 + pick(2) : 95000 + pick(30) * 10 + pick(5));
        details << QStringLiteral("(%1, 0, %2)").arg(id).arg(95000 + pick(30) * 10 + pick(5));
        // Every cluster find has a measure of kind 96000 between 2.0 and 7.9, within the searched
        // 2 to 8.5. Of the others about one in five has one, of a random kind and from 0.0 to
        // 19.9.
        if (cluster || pick(5) == 0)
            measures << QStringLiteral("(%1, %2, %3)").arg(cluster ? 96000 : 96000 + pick(5)).arg(id)
                            .arg(cluster ? 2 + pick(60) / 10.0 : pick(200) / 10.0);
        // Writes in portions so that the lists stay small; details holds two rows per find and is
        // written along with them. The measures are far fewer and wait until the loop ends.
        if (rows.size() >= 5000) {
            insertRows(c, QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, FndMaterial, "
                                         "FndMaterialHaupt, FndMaterialUnter, FndDatierung, FndJahrVon, "
                                         "FndJahrBis, RestEingang, RestAusgang, FndKoordX, FndKoordRechts, "
                                         "LastChange)"),
                       rows);
            insertRows(c, QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                                         "FndDetailAuswahlID)"),
                       details);
        }
    }
    // The remainder of the last portion. With 100,000 finds, a multiple of 5000, the loop has
    // already written everything and both lists arrive here empty.
    insertRows(c, QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, FndMaterial, "
                                 "FndMaterialHaupt, FndMaterialUnter, FndDatierung, FndJahrVon, FndJahrBis, "
                                 "RestEingang, RestAusgang, FndKoordX, FndKoordRechts, LastChange)"),
               rows);
    insertRows(c, QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                                 "FndDetailAuswahlID)"),
               details);
    insertRows(c, QStringLiteral("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert)"),
               measures);
    // Restoration steps: one or two for every third find.
    for (int id = 1; id <= finds; id += 3) {
        const int a = pick(10);
        rows << QStringLiteral("(%1, 0, %2)").arg(id).arg(97000 + a);
        // The second step differs from the first, as the distance is 1 to 9 modulo 10: a = 7 and a
        // draw of 4 give (7 + 1 + 4) % 10 = 2, so 97002.
        if (pick(2))
            rows << QStringLiteral("(%1, 0, %2)").arg(id).arg(97000 + (a + 1 + pick(9)) % 10);
    }
    insertRows(c, QStringLiteral("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                                 "FndDetailAuswahlID)"),
               rows);
    // Archive rows: one in three finds (FndArt 2) and every other group.
    for (int id = 1; id <= finds; id += 4)
        rows << QStringLiteral("(%1, 2, 'R%2', 'Box %3', 99000, 99001, 99002, '{B%4}')")
                    .arg(id).arg(pick(500)).arg(pick(5000)).arg(id);
    // Every fourth group, with FndArt 1. The finds above use the same ids 1, 5, 9 and so on with
    // FndArt 2, so FndID identifies an archive row only together with FndArt.
    for (int id = 1; id <= groups; id += 4)
        rows << QStringLiteral("(%1, 1, 'R%2', 'Karton %3', 99000, 99001, 99002, '{G%4}')")
                    .arg(id).arg(pick(500)).arg(pick(5000)).arg(id);
    insertRows(c, QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, "
                                 "StORestaurierung, StOSonst, mGUID)"),
               rows);
    // Museum objects of single finds, their loans to 50 exhibitions and the
    // loans' requirements.
    const int objects = BenchFixture::size(5000, 50) * scale;
    QStringList loans, requirements, texts;
    // Counts on across all objects, because requirements and texts refer to a loan by this number.
    int loanId = 0;
    for (int id = 1; id <= objects; ++id) {
        rows << QStringLiteral("(%1, 'Objekt %2', 2, %3)").arg(id).arg(id).arg(1 + pick(finds));
        // The draw is made once per object, giving one or two loans.
        for (int n = 1 + pick(2); n > 0; --n) {
            ++loanId;
            // The exhibition is 1 to 50 and must stay within the fifty exhibitions written below.
            // The last two values are a 0 or 1 and an amount from 0 to 9900 in hundreds.
            loans << QStringLiteral("(%1, %2, %3, %4, %5)").arg(loanId).arg(id).arg(1 + pick(50))
                         .arg(pick(2)).arg(pick(100) * 100);
            const int a = pick(10);
            requirements << QStringLiteral("(%1, %2, 0)").arg(98000 + a).arg(loanId);
            // Every second loan or so has another requirement, kept different from the first in
            // the same way as the restoration steps. Only the first gets a text.
            if (pick(2))
                requirements << QStringLiteral("(%1, %2, 0)").arg(98000 + (a + 1 + pick(9)) % 10).arg(loanId);
            texts << QStringLiteral("(%1, %2, 'Klima %3 °C')").arg(98000 + a).arg(loanId).arg(15 + pick(10));
        }
    }
    // Objects and exhibitions are written before the loans that refer to them, and the loans
    // before their requirements and texts.
    insertRows(c, QStringLiteral("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID)"),
               rows);
    for (int id = 1; id <= 50; ++id)
        rows << QStringLiteral("(%1, 'Ausstellung %2')").arg(id).arg(id);
    insertRows(c, QStringLiteral("INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung)"), rows);
    insertRows(c, QStringLiteral("INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, "
                                 "MusAusleihe_AusstellungID, MusAusleihe_Fertig, MusAusleihe_VWert)"),
               loans);
    insertRows(c, QStringLiteral("INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, "
                                 "MusAnforderung_AusleihID, MusAnforderung_AuswahlNr)"),
               requirements);
    insertRows(c, QStringLiteral("INSERT INTO tbMusAnforderungTxt (MusAnforderung_AuswahlID, "
                                 "MusAnforderung_AusleihID, MusAnforderung_Txt)"),
               texts);
    tx.commit();
    // Called after the commit, when all rows are in their tables.
    BenchSearch::chooseIndexes(c, "SEDIMO_BENCH_FIND_INDEXES", candidates());
}

// Fills the search form with criteria that match the cluster finds of fill. Texts, ids and ranges
// are repeated here as literals, so both places have to be changed together.
void tenCriteria(SearchFormState &s)
{
    // Excavation 7 is where groupsOf7 places the cluster finds.
    s.choose(QStringLiteral("DCAsg"), QStringLiteral("Grabung 7"), QStringLiteral("7"));
    s.MaterialKlasse = 120;
    s.choose(QStringLiteral("DCGattung(0)"), QStringLiteral("Material 2"), QStringLiteral("94020"));
    s.choose(QStringLiteral("DCDatierung(0)"), QStringLiteral("Datierung 2"), QStringLiteral("92020"));
    s.texts.insert(QStringLiteral("txtVon"), QStringLiteral("100"));
    s.texts.insert(QStringLiteral("txtBis"), QStringLiteral("400"));
    s.choose(QStringLiteral("DCMasse(0)"), QStringLiteral("Mass 0"), QStringLiteral("96000"));
    s.texts.insert(QStringLiteral("txtMassVon(0)"), QStringLiteral("2"));
    // Written with a decimal comma, as the form's texts are user input.
    s.texts.insert(QStringLiteral("txtMassBis(0)"), QStringLiteral("8,5"));
    s.checks.insert(QStringLiteral("OptKoord(0)"), true);
    s.texts.insert(QStringLiteral("txtKoordVon(0)"), QStringLiteral("10"));
    s.texts.insert(QStringLiteral("txtKoordBis(0)"), QStringLiteral("60"));
    // Cluster finds have both restoration dates; about two thirds of the others have no
    // RestAusgang.
    s.checks.insert(QStringLiteral("chkRest"), true);
    s.texts.insert(QStringLiteral("txtMemo"), QStringLiteral("Grube"));
    // Cluster finds carry 95010 or its sub entry 95011 as their first detail.
    s.keyedLists.insert(QStringLiteral("colDetails"), {{QStringLiteral("95010"), QStringLiteral("95010"), false}});
}

} // namespace SearchFindsData
