#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The statements of the source link dialog, callable without the dialog:
// the candidates a source can be linked to, and the bulk linking of the
// records that belong to a linked record (the extended linking) or that
// place a find (its location data).
namespace SourceLinkQueries {

// The candidates of one link kind: the kind's id column and the record's
// name as "Name", in the kind's order. asgID restricts them to the records
// of that excavation; 0 lists every excavation. "" for a kind outside
// 391-397.
QString candidatesSql(qint32 kind, qint32 asgID);
// The id column the candidates return ("BfnID"); "" for an unknown kind.
QString candidateIdColumn(qint32 kind);
// The word for the kind above the candidates, with the configured terms;
// "" for an unknown kind.
QString kindCaption(qint32 kind);
// Whether a shown link of the kind offers the extended linking.
bool hasExtendedLinking(qint32 kind);

// One statement of a bulk linking: it inserts the links of the source to
// the records the from part finds for the linked record, of the new kind,
// unless such a link exists already.
struct LinkStep
{
    qint32 newKind;
    const char *idPart;
    const char *fromPart;
    const char *guardPart;
};

// The extended linking of a shown link of the kind: its question ("" when
// the kind has none) and its one statement.
QString extendedQuestion(qint32 kind);
QList<LinkStep> extendedSteps(qint32 kind);
// The location data of a new find-group or single-find link: the question
// ("" for other kinds) and the statements in the order they run.
QString locationQuestion(qint32 kind);
QList<LinkStep> locationSteps(qint32 kind);

// The text of one step for the source and the linked record, with the
// date literal of the moment for LastChange.
QString linkStatement(const LinkStep &step, qint32 sourceID, qint32 recordID,
                      const QString &dateLiteral);

// Asks the question of a bulk linking and on Yes runs its steps one by one,
// each with the current time; a failing step is reported and the next one
// runs. Nothing when the question is "".
void runLinking(const QString &question, const QList<LinkStep> &steps, qint32 sourceID,
                qint32 recordID);

} // namespace SourceLinkQueries
