#pragma once

#include "VeldamarDocument.h"

#include "core/FieldValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>

class Recordset;

namespace ErrPtnr {
class Scope;
}

// The Veldamar data backup of one excavation: the run and the state its
// section writers share.
namespace mExportDB {

// The state of a run: one set for the program, set anew by every run.
QString aktVorgangID();
void setAktVorgangID(const QString &id);
QString aktGrabungsleiter();
void setAktGrabungsleiter(const QString &leader);
QString asgDateiName();
void setAsgDateiName(const QString &name);
qint32 dokuSchrittNr();
void setDokuSchrittNr(qint32 n);

// The cut index: the cut id of each profile's own cut under its trench's
// and its own GUID, filled by the cut section and looked up by the
// sections that place records in cuts.
class AnschnittIndex
{
public:
    struct Row
    {
        QString flaechenID;
        QString profilID;
        QString anschnittID;
    };
    // Rows keep the order added; of two rows with the same keys the first
    // is found.
    void add(const QString &flaechenID, const QString &profilID, const QString &anschnittID);
    // The anschnittID of the first row with these keys, "" for none. Keys
    // are compared without braces and without regard to letter case.
    QString lookup(const QString &flaechenID, const QString &profilID) const;
    const QList<Row> &rows() const { return m_rows; }
    void clear();

private:
    static QString key(const QString &flaechenID, const QString &profilID);
    QList<Row> m_rows;
    QHash<QString, qsizetype> m_first;
};
// Replaces the index with an empty one.
void createAnschnittRs();
AnschnittIndex &rsAnschnitte();
// The documentation-step list (schrittnr, foldername, quellid,
// dokuschrittid), rows in the order added. Replaces what it held.
void createDokuSchrittRs();
Recordset &rsDokuSchritte();
// Closes both lists at the end of a run.
void releaseVeldamarLists();

// The file-name form of the excavation's name: the name without
// \ / : ? * ^ " < > | ( ); a form that names no folder of its own (empty,
// blanks only, "." or "..") is "Grabung_" and the id; at most 200 bytes in
// UTF-8, cut between characters.
QString veldamarFileName(const QString &asgName, qint32 asgId);

// A section writer: excavation id, the document, the root element; 1 when it
// ran to its end, 0 when it was left.
using VeldamarWriter = std::function<qint32(qint32 asgId, VeldamarDocument &doc,
                                            VeldamarElement parent)>;
// The writer of each of the 34 calls (1 to 34); an empty one is skipped.
VeldamarWriter veldamarCall(int number);
// Test support: replaces call number's writer (an empty writer restores the
// program's own).
void setVeldamarCallForTests(int number, VeldamarWriter writer);
constexpr int kVeldamarCalls = 34;

// The export run: asks for the output folder, builds the document with the
// 34 calls under the progress window, then writes
// <chosen>/<A>/<A>_datensicherung/<A>_datensicherung.xml and an empty
// <chosen>/<A>/dokumentationsschritte. Always 0.
qint32 exportVeldamar(qint32 asgId);

// The case section `vorgang` (call 1); sets the case id and the leader.
qint32 exportVeldamarVorgang(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);

// The sections of the excavation's structure and history (calls 4, 5, 25,
// 26, 30, 32, 33, 34).
qint32 exportVeldamarFlaeche(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarFlaechenPlana(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarProfil(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarBefundkomplexe(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarBfnKPKontext(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarPhase(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarTB(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarStrat(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
// The sections that place features (calls 2, 3, 6, 31); the cut section
// fills the cut index.
qint32 exportVeldamarAnschnitt(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarProfildaten(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarBefunde(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarBefundkontext(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
// The sections of the finds (calls 27, 28, 29): contexts place every find
// (with the cut index), material and find objects carry thesaurus terms.
qint32 exportVeldamarFundkontext(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarFundMaterial(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarFunde(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
// The documentation steps of memos and find fields (calls 7 to 16). The
// feature-memo writer creates both step sections and starts the numbering
// at 1; the later writers find the sections and go on numbering.
qint32 exportVeldamarDSBfnMemo(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarDSFndMemo(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarDSFndZettelB(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
// One step per source of the excavation (call 17), typed by the data
// folder's DS_List.txt, each with a list row naming its source.
qint32 exportVeldamarDS(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
// The step-data rows of sources (calls 18 to 24): the shared writer runs
// sql (columns link_id, quelle, flaeche_id, flaechenplanum_id, befund_id,
// profil_id, fund_id, timestampz) and writes one row each, with the cut
// of the row's profile when cutLookup is set; writer names it in the
// error dialog.
qint32 exportVeldamarDSData(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent,
                            const QString &sql, const QVariantList &binds, bool cutLookup,
                            const QString &writer = QString());
qint32 exportVeldamarDSDataBfn(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarDSDataFndGrp(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarDSDataEFnd(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarDSDataSchnitt(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarDSDataPlana(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
qint32 exportVeldamarDSDataProfil(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
// One case row per source without any link (call 24), each with a new id.
qint32 exportVeldamarDSDataVorgang(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent);
// The shared writer: one step per row of sql, whose columns are `wert`,
// `guid` (the find's mGUID), `timestampz` and, without a label, the
// `bezeichnung` that stands before the value. The number goes on as found.
qint32 exportVeldamarDSFndSonst(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent,
                                const QString &sql, const QVariantList &binds,
                                const QString &label = QString());
// One step per single find whose field (one of the seven the run names) is
// filled: label, ": " and the value. Any other column is refused.
qint32 exportVeldamarDSFndOther(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent,
                                const QString &column, const QString &label);
// The run's writer of its index-th single-find field (0 to 6, calls 10 to 16).
VeldamarWriter veldamarFindFieldCall(int index);

// The two step sections of a run.
struct VeldamarStepSections
{
    VeldamarElement steps;
    VeldamarElement data;
};
// What a memo or find-field step carries of its record.
struct VeldamarStepRecord
{
    FieldValue beschreibung;
    FieldValue lastChange;
    FieldValue befundId;
    FieldValue fundId;
    QString erstzuweisung;
    FieldValue typ = QStringLiteral("5");
    // Memo and field steps name no extension (the nil GUID); a source
    // step writes its list line's extension as it stands.
    FieldValue erweiterung;
    bool erweiterungAsIs = false;
};
// Writes one step with the current step number: the step, its data row,
// each with a new id, and its list row. False once the scope is to be left.
bool writeDokuSchritt(ErrPtnr::Scope &scope, VeldamarStepSections sections,
                      const VeldamarStepRecord &rec);
// The step element alone with the given id (a source step): its data rows
// and list row are written by others.
bool writeDokuSchrittElement(ErrPtnr::Scope &scope, VeldamarElement steps,
                             const VeldamarStepRecord &rec, const QString &stepId);
// Makes <outputFolder>dokumentationsschritte/<foldername> for every list
// row, in order, when missing, and copies the file of the row's source
// (quellid not Null or 0) into it under its file name when the file is
// there. False once the scope is to be left.
bool writeDokuSchrittFolders(ErrPtnr::Scope &scope, const QString &outputFolder);

// The diary entry of a day from its four fields: "Wetter: ", the weather,
// two LF, " & Arbeiten: " ... " & Bemerkungen: " and the remarks; Null as "".
QString veldamarDiaryEntry(const FieldValue &weather, const FieldValue &works,
                           const FieldValue &visitors, const FieldValue &remarks);

} // namespace mExportDB
