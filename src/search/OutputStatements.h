#pragma once

#include "reports/ReportOptions.h"
#include "search/SearchStatements.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qnamespace.h>

class clsSmartSQL;

// What the outputs of a search result hand over: the catalogue, list and id
// statements built from a copy of the collected criteria (SearchSQL), and
// the options of the output frames. Pure functions of their arguments: the
// window reads its frames into OutputFrameState and the settings into
// OutputTerms, nothing here touches a widget or the database.
namespace OutputStatements {

// The configured domain terms at the moment of output.
struct OutputTerms
{
    QString ncAusgrabung = QStringLiteral("Ausgrabung");
    QString ncSchnitt = QStringLiteral("Schnitt");
    QString ncFlaeche = QStringLiteral("Fläche");
    QString ncFundlage = QStringLiteral("Lage");
    QString ncFundnotiz = QStringLiteral("Notiz");
    QString ncKomplex = QStringLiteral("Komplex");
    QString ncPhase = QStringLiteral("Phase");
    bool existsEPSG = false;

    static OutputTerms current();
};

// The output frames: the values of the check boxes (0 unchecked, 1
// checked, 2 greyed) by index, the captions of the feature frame's labels
// by index, and the ticked rows of the category lists (their ids) with
// whether the list is shown.
struct OutputFrameState
{
    QHash<int, int> felder;    // chkAusgabeFelder
    QHash<int, int> felderBFN; // chkAusgabeFelderBFN
    QHash<int, QString> labelsBFN;
    QStringList checkedCategoriesBFN, checkedCategoriesFnd, checkedCategoriesEF;
    bool categoriesBFNShown = true, categoriesFndShown = true, categoriesEFShown = true;

    bool box(int i) const { return felder.value(i) == 1; }
    bool boxBFN(int i) const { return felderBFN.value(i) != 0; }
};

// A check box's value as the program has always counted it: 0 unchecked,
// 1 checked, 2 greyed; and back.
inline int checkValue(Qt::CheckState state)
{
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}
inline Qt::CheckState checkStateOf(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// "Gefiltert nach: " and every criteria line as " - " + line + "; ".
// Without a line the single-find catalogue gets "" (prefixAlways false).
QString criteriaLine(const QStringList &critText, int critCount, bool prefixAlways);
// The ids of the ticked rows joined by ";"; "" while the list is hidden.
QString categoryListText(const QStringList &checkedIds, bool shown);

// ";Befundnummer;" and the chosen sections' captions, each followed by ";".
QString featureSectionList(const OutputFrameState &frame);

BfnAusgabeOptions featureOptions(const OutputFrameState &frame, const QString &firstLine);
FndAusgabeOptions findOptions(const OutputFrameState &frame, const QString &firstLine);
EFundAusgabeOptions singleFindOptions(const OutputFrameState &frame, const QString &firstLine);

// The feature frame's box 10 couples box 12: (value, enabled) of box 12.
struct Coupled
{
    int value = 0;
    bool enabled = false;
};
Coupled coupleSingleFindData(int box10Value);
// "Archivangaben" is offered only with the storage archive.
inline bool archiveShown(bool hasArchiv, bool modArchiv) { return hasArchiv && modArchiv; }

// The catalogue statements (the find catalogue's and the single-find
// catalogue's recordsets).
QString singleFindCatalogueSQL(const clsSmartSQL &searchSQL, const OutputFrameState &frame,
                               const OutputTerms &terms, const SearchRunContext &context);
QString findCatalogueSQL(const clsSmartSQL &searchSQL, const OutputFrameState &frame,
                         const OutputTerms &terms, const SearchRunContext &context);
// The single-find text list ("Als Textliste speichern").
QString singleFindListSQL(const clsSmartSQL &searchSQL, const OutputTerms &terms,
                          const SearchRunContext &context);
// The excavations that hold the result ("Maßnahmen auflisten").
QString excavationListSQL(const clsSmartSQL &searchSQL, int kind, const SearchRunContext &context);
// " AND <table>.<id> IN (...)": the ids of the result (kinds 1-3), "" for
// other kinds.
QString foundIDs(const clsSmartSQL &searchSQL, int kind, const SearchRunContext &context);
// " AND tbAusgrab.AsgID IN (...)": the excavations that hold the result.
QString foundAsgIDs(const clsSmartSQL &searchSQL, int kind, const SearchRunContext &context);

// The grouping insert: every shape of the map statement into the group,
// the shapes already in it left out. The name and the colours are bound
// (binds: name, contour, fill, name). error is set, and sql empty, when
// the map statement selects no shapes (coordinates only) or the kind has
// no group statement.
struct GroupInsert
{
    QString sql;
    QVariantList binds;
    QString error;
};
GroupInsert groupInsert(const QString &mapSQL, int kind, const QString &name, qint64 foreColor,
                        qint64 backColor);

// The export: the extension of the chosen filter entry (1 ".gml", 2
// ".shp", 3 ".dxf"), the final file name ("" when nothing was chosen), the
// name of the result's own files, and the kind word.
QString exportExtension(int filterIndex);
QString exportFileName(const QString &chosen, int filterIndex);
QString selectedFileName(const QString &fileName);
QString exportKindWord(int kind);

} // namespace OutputStatements
