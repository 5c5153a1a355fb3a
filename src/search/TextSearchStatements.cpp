/*
 * Builds the SELECT that looks for one word in the diary, the photo log or the archive rows of one
 * excavation. search and report choose the columns, and tail adds FROM, WHERE and ORDER BY and
 * collects the values to bind. The question marks are matched by position, so values must be
 * appended in the order in which their conditions stand in the finished text. Whatever depends on
 * the database, the schema or the open excavation comes in through Context.
 */
#include "search/TextSearchStatements.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Schema.h"

#include <QStringList>

namespace TextSearchStatements {

namespace {

QString Qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The literal's apostrophe taken off one end of a LIKE delimiter.
QString withoutApostrophe(QString text, bool atStart)
{
    // Takes off one apostrophe at most and leaves a delimiter without one as it is. The pattern is
    // bound as a value, where a quote would be compared as a character.
    if (atStart && text.startsWith(QLatin1Char('\'')))
        text.remove(0, 1);
    else if (!atStart && text.endsWith(QLatin1Char('\'')))
        text.chop(1);
    return text;
}

// "(a LIKE ? OR b LIKE ? ...)" over the columns, one bound pattern each.
QString anyColumnLike(const QStringList &columns, const QString &pat, QVariantList &binds)
{
    // Two columns a and b give "a LIKE ? OR b LIKE ?" and append the pattern twice. The text has
    // no parentheses of its own, so the caller must add them before combining it with AND. A Null
    // column does not match but leaves the other comparisons in force.
    QStringList parts;
    for (const QString &c : columns) {
        parts << c + Qs(" LIKE ?");
        binds << pat;
    }
    return parts.join(Qs(" OR "));
}

// The condition over the columns ("table.column") of one table, its binds
// appended. Where the trigram index can narrow the rows that the table's
// indexed columns are compared in, "((<key> IN (<candidates>) AND (<the
// indexed columns>)) OR <the others>)", so the LIKE still decides each row.
QString ownColumnsLike(const Context &c, const QString &key, const QStringList &columns,
                       const QString &word, const QString &pat, QVariantList &binds)
{
    // The columns must not be empty and must belong to one table, since the first one supplies the
    // table name for all.
    const QString table = columns.first().section(QLatin1Char('.'), 0, 0);
    const Schema::Table *t = Schema::table(table);
    QStringList indexed;
    QStringList others;
    QStringList bare;
    for (const QString &col : columns) {
        const QString name = col.section(QLatin1Char('.'), 1);
        // A table the schema does not know has no indexed columns, so everything falls to the
        // plain comparison.
        if (t && t->textSearchColumns.contains(name, Qt::CaseInsensitive)) {
            indexed << col;
            bare << name;
        } else {
            others << col;
        }
    }
    TextIndex::Bound rows;
    if (c.candidates && !bare.isEmpty())
        rows = c.candidates(table, bare, word);
    // An empty text means no narrowing, either because no candidates function is set, no column is
    // indexed or the function offered nothing. The plain condition then covers all columns.
    if (rows.sql.isEmpty())
        return anyColumnLike(columns, pat, binds);
    // The candidates' values go first because their subselect stands before the LIKE comparisons
    // in the text below.
    binds << rows.binds;
    QString out = Qs("((") + key + Qs(" IN (") + rows.sql + Qs(") AND (") +
                  anyColumnLike(indexed, pat, binds) + Qs("))");
    // With a and b indexed and c not, the result is ((key IN (...) AND (a LIKE ? OR b LIKE ?)) OR
    // c LIKE ?). The column c must stay outside the IN: the candidates were sought in a and b, and
    // a row matching in c alone would be lost.
    if (!others.isEmpty())
        out += Qs(" OR ") + anyColumnLike(others, pat, binds);
    return out + QLatin1Char(')');
}

// The archive texts of an archive row: the three store locations through
// their lookup rows (joined left, so a location that is not set keeps the
// find searchable by its other texts), then the row's own texts.
QStringList archiveColumns(const Context &c)
{
    QStringList cols{Qs("StO1.AuswahlKategorie"),     Qs("StO2.AuswahlKategorie"),
                     Qs("StO3.AuswahlKategorie"),     Qs("tbArchiv.RegalPlatzArchiv"),
                     Qs("tbArchiv.KartonNr"),         Qs("tbArchiv.StOBemerkungen"),
                     Qs("tbArchiv.Leihnehmer")};
    // The switch swaps one column, Eigentuemer against SonderAusstellungen; Ausstellungen is
    // searched either way.
    if (c.lvx)
        cols << Qs("tbArchiv.Eigentuemer") << Qs("tbArchiv.Ausstellungen");
    else
        cols << Qs("tbArchiv.Ausstellungen") << Qs("tbArchiv.SonderAusstellungen");
    return cols;
}

// Supplies the aliases StO1 to StO3 that archiveColumns names, so the two must be used together.
// The text goes after the join of tbArchiv, to which its ON conditions refer.
QString archiveLocations()
{
    return Qs(" LEFT JOIN tbAuswahl StO1 ON StO1.AuswahlID = tbArchiv.ZEB2004"
              " LEFT JOIN tbAuswahl StO2 ON StO2.AuswahlID = tbArchiv.StORestaurierung"
              " LEFT JOIN tbAuswahl StO3 ON StO3.AuswahlID = tbArchiv.StOSonst");
}

// FROM, WHERE and ORDER BY of a kind, with the binds of its condition.
QString tail(Kind kind, const QString &word, const Context &c, QVariantList &binds)
{
    const QString pat = pattern(word, c);
    // The excavation is the first question mark of every kind, so its id is bound before any
    // pattern.
    binds << c.asgID;
    switch (kind) {
    case Kind::Diary: {
        const QString own = ownColumnsLike(
            c, Qs("tbTagebuch.TagebuchID"),
            {Qs("tbTagebuch.TagebuchWetter"), Qs("tbTagebuch.TagebuchArbeiten"),
             Qs("tbTagebuch.TagebuchBesucher"), Qs("tbTagebuch.TagebuchBemerkungen")},
            word, pat, binds);
        // EXISTS: a day with two matching staff members is found once.
        const QString staff =
            anyColumnLike({Qs("tbMitarbeiter.MAVorname"), Qs("tbMitarbeiter.MANachname")}, pat,
                          binds);
        return Qs(" FROM tbTagebuch WHERE tbTagebuch.TagebuchAsg = ? AND (") + own +
               Qs(" OR EXISTS (SELECT * FROM tbTagebuchMAZuordnung, tbMitarbeiter WHERE "
                  "tbTagebuchMAZuordnung.TagebuchID = tbTagebuch.TagebuchID AND "
                  "tbTagebuchMAZuordnung.MAID = tbMitarbeiter.MitarbeiterID AND (") +
               staff + Qs("))) ORDER BY tbTagebuch.TagebuchDatum");
    }
    case Kind::PhotoLog: {
        QStringList cols{Qs("tbFotobuch.FotobuchName"), Qs("tbFotobuch.FotobuchBeschreibung"),
                         Qs("tbFotobuch.FotobuchBemerkung")};
        // A photo log without its kind column is searched in the others.
        if (c.hasFotobuchArt)
            cols.prepend(Qs("tbFotobuch.FotobuchArt"));
        return Qs(" FROM tbFotobuch WHERE tbFotobuch.FotobuchAsg = ? AND (") +
               ownColumnsLike(c, Qs("tbFotobuch.FotobuchID"), cols, word, pat, binds) +
               Qs(") ORDER BY tbFotobuch.Sort1, tbFotobuch.Sort2, tbFotobuch.Sort3, "
                  "tbFotobuch.FotobuchName");
    }
    case Kind::ArchiveGroups:
        // FndArt = 1 keeps out the archive row of a single find that happens to have the same id.
        // A group without an archive row is not found. The plain comparison is used because the
        // columns come from several tables, while ownColumnsLike handles one.
        return Qs(" FROM tbFundGrp INNER JOIN tbArchiv ON (tbArchiv.FndID = tbFundGrp.FndGrpID "
                  "AND tbArchiv.FndArt = 1)") +
               archiveLocations() + Qs(" WHERE tbFundGrp.FndAsgNr = ? AND (") +
               anyColumnLike(archiveColumns(c), pat, binds) +
               Qs(") ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                  "tbFundGrp.FndNr");
    case Kind::ArchiveSingleFinds:
        // The excavation stands on the find group, so a single find is limited to it through that
        // join; FndArt = 2 selects its own archive row.
        return Qs(" FROM tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID "
                  "INNER JOIN tbArchiv ON (tbArchiv.FndID = tbEFund.FndID AND "
                  "tbArchiv.FndArt = 2)") +
               archiveLocations() + Qs(" WHERE tbFundGrp.FndAsgNr = ? AND (") +
               anyColumnLike(archiveColumns(c), pat, binds) +
               Qs(") ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                  "tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, "
                  "tbEFund.FndNr");
    }
    return QString();
}

} // namespace

// Compares exactly, letter case included; any other name gives no kind, which the caller must
// check before searching.
std::optional<Kind> kindOf(const QString &name)
{
    if (name == QLatin1String("Tagebuch"))
        return Kind::Diary;
    if (name == QLatin1String("Fotobuch"))
        return Kind::PhotoLog;
    if (name == QLatin1String("ArchivGrp"))
        return Kind::ArchiveGroups;
    if (name == QLatin1String("ArchivEFund"))
        return Kind::ArchiveSingleFinds;
    return std::nullopt;
}

Context Context::current()
{
    // The values are read once, so a Context keeps the excavation that was current when it was
    // made.
    Context c;
    c.asgID = Navigation::aktAsgID();
    c.hasFotobuchArt = Module1::hasFotobuchArt();
    c.lvx = Module1::isLVX();
    c.likeOpen = Module1::likeOpen();
    c.likeClose = Module1::likeClose();
    // Where the database's LIKE reads the index itself (PostgreSQL), the
    // statement keeps its condition alone and the server chooses; the
    // staff's names and the photo kind, which have no trigram index, leave
    // it the excavation's own index.
    if (!TextIndex::likeReadsIndex())
        c.candidates = [](const QString &table, const QStringList &columns, const QString &word) {
            return TextIndex::boundCandidates(table, columns, word);
        };
    return c;
}

// If the delimiters are '% and %', the word Mauer gives %Mauer%. The word is inserted as typed, so
// a wildcard character in it works as a wildcard.
QString pattern(const QString &word, const Context &context)
{
    return withoutApostrophe(context.likeOpen, true) + word +
           withoutApostrophe(context.likeClose, false);
}

// Each kind selects three columns, the record id first, in the order of the captions in
// listColumns; the two must change together.
Statement search(Kind kind, const QString &word, const Context &context)
{
    Statement s;
    QString columns;
    switch (kind) {
    case Kind::Diary:
        columns = Qs("tbTagebuch.TagebuchID, tbTagebuch.TagebuchDatum, "
                     "tbTagebuch.TagebuchArbeiten");
        break;
    case Kind::PhotoLog:
        columns = Qs("tbFotobuch.FotobuchID, tbFotobuch.FotobuchName, "
                     "tbFotobuch.FotobuchBeschreibung");
        break;
    case Kind::ArchiveGroups:
        columns = Qs("tbFundGrp.FndGrpID, tbFundGrp.FndNr, tbFundGrp.FndMemo");
        break;
    case Kind::ArchiveSingleFinds:
        // The group's number and the find's own are joined into one text: 12 and 3 give "12 - 3".
        columns = Qs("tbEFund.FndID, tbFundGrp.FndNr & ' - ' & tbEFund.FndNr AS #[Fund]#, "
                     "tbEFund.FndMemo");
        break;
    }
    s.sql = Qs("SELECT ") + columns + tail(kind, word, context, s.binds);
    return s;
}

// Uses the same condition and order as search, so a report holds the rows the list shows. The
// archive kinds have no report and return an empty statement without binds.
Statement report(Kind kind, const QString &word, const Context &context)
{
    Statement s;
    QString columns;
    if (kind == Kind::Diary) {
        columns = Qs("tbTagebuch.TagebuchID, tbTagebuch.TagebuchDatum AS #[Datum]#, "
                     "tbTagebuch.TagebuchBeginn AS #[Arbeitsbeginn]#, tbTagebuch.TagebuchEnde AS "
                     "#[Arbeitsende]#, tbTagebuch.TagebuchMitarbeiter AS #[Mitarbeiter]#, "
                     "tbTagebuch.TagebuchBesucher AS #[Besucher]#, tbTagebuch.TagebuchWetter AS "
                     "#[Wetter]#, tbTagebuch.TagebuchBemerkungen AS #[Bemerkungen]#, "
                     "tbTagebuch.TagebuchArbeiten AS #[Arbeiten]#");
    } else if (kind == Kind::PhotoLog) {
        columns = Qs("tbFotobuch.FotobuchName AS #[Bezeichnung]#, ");
        // tail leaves the same column out of its condition under this flag, so the statement does
        // not mention it at all when it is absent.
        if (context.hasFotobuchArt)
            columns += Qs("tbFotobuch.FotobuchArt AS #[Fotoart]#, ");
        columns += Qs("tbFotobuch.FotobuchDatum AS #[Datum]#, tbFotobuch.FotobuchBeschreibung AS "
                      "#[Beschreibung]#, tbFotobuch.FotobuchBemerkung AS #[Bemerkung]#");
    } else {
        return s;
    }
    s.sql = Qs("SELECT ") + columns + tail(kind, word, context, s.binds);
    return s;
}

// Width 1 hides the id, and the last column has width 0 because it takes the remaining space.
QList<SearchResultList::Column> listColumns(Kind kind)
{
    switch (kind) {
    case Kind::Diary:
        return {{Qs("TagebuchID"), 1}, {Qs("Datum"), 1200}, {Qs("Arbeiten"), 0}};
    case Kind::PhotoLog:
        return {{Qs("FotobuchID"), 1}, {Qs("Name"), 1200}, {Qs("Beschreibung"), 0}};
    case Kind::ArchiveGroups:
        return {{Qs("FndID"), 1}, {Qs("Fundnummer"), 1600}, {Qs("Beschreibung"), 0}};
    case Kind::ArchiveSingleFinds:
        return {{Qs("FndID"), 1}, {Qs("Fund"), 1600}, {Qs("Beschreibung"), 0}};
    }
    return {};
}

} // namespace TextSearchStatements
