#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace ErrPtnr {
class Scope;
}

class ListView;
class Recordset;
class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidgetItem;

// The exchange window " Import / Export": writes exchange files, starts the
// server synchronisation and reads exchange files back, always modal, in
// one of six modes chosen by its entry points. What a run must know after
// the window is gone lives in State (frmImEx_state.h).
class frmImEx : public QDialog
{
    Q_OBJECT
public:
    struct State;
    // The one state of the exchange for the program's run.
    static State &state();

    // Entry points: open the window modally in their mode and return, once
    // it is closed, whether a finished run asks for a restart. The exports
    // take the server-synchronisation switch.
    static bool showExport(bool &ServerSync);
    static bool showExportBestattung(bool &ServerSync);
    static bool showExportFndSt(bool &ServerSync);
    static bool showImport();
    static bool showImportBestattung();
    static bool showImportFndSt();

    // The window opener's factory: a new window, loaded, in the mode of the
    // entry point that is opening it (load states when none is).
    static frmImEx *create();

    // The backups taken before an import or a script and the server export
    // (frmImEx_backup.cpp). kind: 1 the main database, 2 the master data, 3
    // both. File database: in the backup folder of the database folder,
    // prefix + "YYYY-MM-DD_HH-MM.zip" holding Kelvasa.mdb (kinds 1 and 3)
    // and "KelvasaStammBackupVorImport_YYYY-MM-DD_HH-MM.zip" holding
    // KelvasaStamm.mdb (kinds 2 and 3), each made from a consistent copy of
    // the live file; a zip failure shows the zip library's messages. On a
    // server (either kind) the server backup into prefix +
    // "YYYY-MM-DD_HH-MM.iep" there, kind not consulted. An existing backup
    // is never replaced: the name gets "_2", "_3" ... before its extension.
    // The open exchange window shows "Lege vor dem Import ein Backup an ...".
    // True when every archive asked for was written.
    static bool makeCopyOfDB(qint16 kind, const QString &prefix);
    // The way back before a run writes: makeCopyOfDB(kind,
    // "KelvasaBackupVorImport_"); when it was not made, a message naming the
    // backup folder followed by notDone, and false: the run writes nothing.
    static bool backedUpBeforeWriting(qint16 kind, const QString &notDone,
                                      QWidget *parent = nullptr);
    // "Der Import wurde abgebrochen. Es wurden keine Daten übernommen."
    static QString importAbortedText();
    // The server backup: every excavation's members (categories -1 and 0 to
    // 9, without source files) written into the work folder
    // serverBackupFolder() and its top-level "*.xml" zipped into path; the
    // audit row "Datensicherung von Server auf lokal" / "beendet" then. True
    // only when the archive was written; the work folder is gone afterwards.
    static bool ExportOraServer(const QString &path);
    // "<database folder>BackUp/": an existing subfolder of that name in any
    // letter case, else "BackUp" (not created here).
    static QString backupFolder();
    // base + extension, or base + "_2" + extension ... the first name that
    // is not taken.
    static QString freeBackupName(const QString &base, const QString &extension);
    // The server backup's work folder, data folder + "/Tmp/ade34er4re4/".
    static QString serverBackupFolder();

    // The master-data transfer from the server (frmImEx_stamm.cpp): the
    // master tables of the server in use saved into data folder +
    // "/Tmp/Export/" + table + ".xml", the connection switched to the file
    // database, its master file backed up and each table replaced there;
    // then back to the server kind it started from and the excavation window
    // (or a restart when the server cannot be reached again).
    static void ExportStammServer();
    // The master tables in their order; the two restoration tables only
    // with withRestoration.
    static QStringList stammTables(bool withRestoration);
    static QString stammTableFile(const QString &table);
    // Saves one table of the connection in force into its file (also
    // without rows).
    static void exportStammTable(const QString &table);
    // Replaces one table of the connection in force by the rows of its file,
    // in one transaction, the columns that file and table share; the file is
    // deleted afterwards. A file without rows leaves the table as it is. A
    // failure (an error thrown) leaves the table and the file as they were.
    static void importStammTable(const QString &table);

    // Copies of one table by one SELECT ... INTO (frmImEx_tablecopy.cpp):
    // into the database file destDatabase, or into this database. The new
    // name is newTable, or table when it is empty; both must be tables of
    // the schema or plain identifiers, whereClause is program text. False
    // after "Fehler beim Kopieren der DB-Tabelle!".
    static bool dbCopyTableExtern(const QString &sTableName, const QString &sDestDatabaseName,
                                  const QString &sNewTableName, const QString &WhereClause);
    static bool dbCopyTable(const QString &sTableName, const QString &sNewTableName,
                            const QString &WhereClause);

    // The bulk import through the staging database (frmImEx_staging.cpp,
    // frmImEx_bulk.h). Each run starts with createImportDB.
    struct TableStructure;
    static void createImportDB();
    static TableStructure getTblStruct(const QString &table, bool &found);
    static bool isInCollection(const QString &key, const TableStructure &structure);
    static Recordset importFast(Recordset &rows, const QString &stagingFile, const QString &table,
                                const QStringList &keyColumns);
    static Recordset importFastDefault(Recordset &rows, const QString &stagingFile,
                                       const QString &table);
    // The audit log's rows: those the log lacks (every column but the id
    // and the GUID compared) are inserted under fresh ids of the target,
    // their content whole; none is merged into a stored row. An empty result.
    static Recordset importFastProtokoll(Recordset &rows, const QString &stagingFile,
                                         const QString &table);
    // Pairs (frmImEx_bulk_pairs.cpp): tbFndStObj's new pairs inserted, an
    // empty result; tbCad's rows with a new pair returned, nothing written.
    static Recordset importFastTwoFields(Recordset &rows, const QString &stagingFile,
                                         const QString &table, const QStringList &keyColumns);
    static Recordset importFastCAD(Recordset &rows, const QString &stagingFile,
                                   const QString &table, const QStringList &keyColumns);
    // Find properties by their three key columns (frmImEx_bulk_details.cpp).
    static Recordset importFastFndEigen(Recordset &rows, const QString &stagingFile,
                                        const QString &table, const QStringList &keyColumns);
    static void writeRefusedRows(const QString &table, const QString &suffix, Recordset &rows);
    // The sources where the server keeps picture copies
    // (frmImEx_bulk_sources.cpp): the bulk import with a preview and a
    // thumbnail stored for each imported picture source under the server's
    // id; syncMode takes the pictures from the located source files.
    static Recordset importFastQuellenOra(Recordset &rows, const QString &stagingFile,
                                          const QString &tableName, bool syncMode);
    // Previews of side pixels (longer side) for the sources of memberFolder's
    // "Quellen.xml" that have none, made from pictureFolder's files
    // (frmImEx_previews.cpp).
    static void saveQuellPreviews(const QString &memberFolder, const QString &pictureFolder,
                                  qint16 side);
    // The window while it is loaded, else nullptr: the runs show their
    // progress in it when there is one.
    static frmImEx *openWindow();
    // The 4,000-character limit of long texts: the Oracle server's; tests
    // switch it (1 on, 0 off, -1 back to the database kind's).
    static bool serverTextLimit();
    static void setServerTextLimitForTests(int on);
    // The position of the first column named so (letter case ignored), -1.
    static int getFieldIndex(const QString &name, const Recordset &rs);
    // One member file of the import folder (any letter case) into its table
    // (frmImEx_importtable.cpp): the bulk step of the table's path, then the
    // rows it hands back merged one by one, the progress shown in the window.
    // A missing table or member, or a member without rows, is skipped
    // quietly. Errors of its own steps reach the caller. Always 0.
    qint16 importXmlTable(const QString &folder, const QString &memberFile, const QString &table,
                          bool syncMode);
    // Tests: told "table|bulk step|key names|per-row step" for every member
    // imported; an empty function ends it.
    static void setImportPathObserver(std::function<void(const QString &)> observer);

    // Edits of the staged member files in the import folder, data folder +
    // "/Tmp/Import/" (frmImEx_memberedits.cpp). Ids are compared as numbers;
    // a member that is not staged changes nothing; a member is saved (whole,
    // or not at all) before the call returns, and only when a row changed.
    struct RenumberRule; // frmImEx_renumber_rules.h
    // Where the staged members point to a record of another table.
    static const QList<RenumberRule> &renumberRules();
    // folder + the entry of that name in any letter case; "" when absent.
    static QString memberPath(const QString &folder, const QString &name);
    // In the member at path: column oldValue becomes newValue, in the rows
    // whose conditionColumn ("" none) holds conditionValue.
    static void UpdateXmlTable(const QString &path, const QString &column, qint32 &oldValue,
                               qint32 &newValue, const QString &conditionColumn,
                               qint32 conditionValue);
    // The staged rows of memberFile with first column oldId get newId,
    // unless a staged row already has newId or none has oldId. True when
    // they did.
    static bool checkDoubleXmlTable(qint32 &oldId, qint32 &newId, const QString &memberFile);
    // Every staged reference to record oldId of table (exact name) follows
    // it to newId.
    static void UpdateTableByImport(const QString &table, qint32 &oldId, qint32 &newId);
    // The staged rows of memberFile whose first column is id leave it.
    static void DelRecordsInXmlTable(qint32 &id, const QString &memberFile);

    // Gives every staged row of the members (in folder) its local id before
    // anything is written (frmImEx_idmap.cpp, frmImEx_idmap.h): a record
    // known by its mGUID takes its stored id, any other record and every
    // relation, source link and drawing row a fresh one; every staged
    // reference follows by renumberRules(). Each member is read and saved
    // at most once; the database is only read. Failures go to the error
    // reporter and leave the result incomplete.
    struct MemberTable;
    struct IdMaps;
    static IdMaps mapStagedIds(const QString &folder, const QList<MemberTable> &members);

    // Services of the import runs (frmImEx_services.cpp).
    // Aligns the record-sheet sources with the outside PDF folder.
    static void syncPDFQuellen();
    // The newer of the two files replaces the older (or the missing one),
    // keeping its modification time.
    static void copyNewerFile(QString &recordFile, QString &pdfFile);
    // " - verbleibende Zeit: ca. <s> s" from the time the timed steps took.
    static QString getRemainingTime(qint32 startTick, qint32 done, qint32 total, qint16 timed);
    // Milliseconds of a monotonic clock started once per run.
    static qint32 tickCount();

    frmImEx();
    ~frmImEx() override;

    // Fills the excavation list (all excavations, or those released to the
    // user under per-user rights), every row unticked.
    void setzeGrabungen();
    // The excavation filter the export queries append: "AND TbAusgrab.AsgID
    // IN ( 3, 7)", or "AND tbAusgrab.AsgID <> 0 " when every excavation of
    // the database is ticked. False (filter untouched) when none is ticked,
    // and after the warning when more than 1000 single ones are.
    bool getAusgrabungen(QString &filter);
    // The same choice as an OR filter "AND ( TbAusgrab.AsgID = 3 OR ...)",
    // "AND tbAusgrab.AsgID <> 0 " when every listed row is ticked. False
    // (filter untouched) when none is ticked. The "<> 0" form only when the
    // list holds every excavation of the database.
    bool getAsgFilter(QString &filter);

    // The member writer of the exchange format (frmImEx_members.cpp): the
    // members of category kat (-2, -1, 0 to 14) saved as rowset XML into
    // sExportPath, for the excavations that pass sAsgFilter ("AND ..."), with
    // the copies of sources and find-property pictures in sZielPath +
    // "QuellenExport" (both folders with a trailing "/"). bServer: for the
    // synchronisation or the server backup; bBackup: for the server backup.
    // Reads the export switches of state() and adds each member written to
    // its exportedCount; failures go to the error reporter.
    static void ExportData(qint16 kat, const QString &sExportPath, const QString &sZielPath,
                           const QString &sAsgFilter, bool bServer, bool bBackup);

    // "Exportieren": the exchange file of the chosen excavations, its
    // members packed from the work folder, the source copies beside it.
    // True when the exchange file was written.
    bool ExportAllData(); // frmImEx_export.cpp
    // "Exportieren" while serverSync is on (frmImEx_sync.cpp): the chosen
    // excavations from the database in use into the other one (file
    // database to the server, a server to the file database), merged in one
    // transaction after a backup; ends with a restart unless nothing was
    // chosen or the run was left in an error dialog.
    void ExportAllDataServer();
    // "Importieren": the run of the window's mode (frmImEx_runs.cpp).
    void btnImport_Click();
    // The three runs and their file choice: the chosen exchange file
    // unpacked into the import folder; false when none was chosen or it
    // could not be unpacked whole (then the folder is emptied again and the
    // run's abort message shown).
    void importData();
    void importBestattungen();
    void importFndSt();
    bool extractData();
    // Escape and the close box do nothing while a run is busy.
    void reject() override;
    // "Der Import wurde abgebrochen. Es wurden keine Daten übernommen.": a
    // run that wrote nothing.
    void sayImportAborted();

    // The merge of staged rows into the database. rsXML is a member file's
    // recordset standing on the row to merge, rsMDB an updatable recordset
    // on the target table, FieldStrukt holds for every target column (in
    // the table's order) the position of the staged column of the same name,
    // or -1.

    // The row writers (frmImEx_writers.cpp): append the staged row through
    // rsMDB, or write it over rsMDB's current row, from target column
    // startField on (0: all). A column without staged column is not part of
    // the write: a new row gets its default, an overwritten row keeps its
    // value. The staged values go unchanged, the database's conversions and
    // constraints apply. True when the row was written; a refused write goes
    // to the error dialog and leaves nothing pending in rsMDB.
    bool AddRecordSetEX(Recordset &rsMDB, Recordset &rsXML, const QList<int> &FieldStrukt,
                        int startField);
    bool updateXMLIntoDatabase(Recordset &rsMDB, Recordset &rsXML, const QList<int> &FieldStrukt,
                               int startField);

    // The merge of a record table's staged row by its mGUID
    // (frmImEx_mergerecords.cpp): a record this database does not hold is
    // appended with its staged id; a known one goes to UpdateRecordSet. A
    // staged row without mGUID matches nothing.
    void chkDataExistNewTB(const QString &table, Recordset &rsXML, const QString &memberFile,
                           const QList<int> &FieldStrukt);
    // Merges the staged row into the stored row rsMDB of the same mGUID:
    // under another staged id the member files are renumbered to the local
    // id first (or, when they cannot be, "Es gibt einen ID-Konflikt bei " +
    // table and nothing is written); then a later staged row is written over
    // it (its id left), an older one only in overwrite mode 3 or on the
    // answer to askOlderRow in mode 0.
    void UpdateRecordSet(const QString &table, Recordset &rsXML, Recordset &rsMDB,
                         const QString &memberFile, const QList<int> &FieldStrukt);

    // The merge of a link or detail table's staged row by its first keyCount
    // columns (frmImEx_mergelinks.cpp): a key not stored is appended with
    // every mapped column; the first stored row of the key (in the order of
    // the table's primary key or row id) goes to UpdateRecordSetZO. A staged
    // row with a Null key column is not merged but listed in the table's
    // "_SchluesselKonflikt.txt" of the run.
    void chkDataExistNewZO(const QString &table, Recordset &rsXML, const QString &memberFile,
                           int keyCount, const QList<int> &FieldStrukt, int columnCount);
    // Writes a newer staged row over rsMDB's current row from column keyCount
    // on, an older one as UpdateRecordSet would; a table of no more than
    // its key and two further columns is never rewritten.
    void UpdateRecordSetZO(Recordset &rsXML, Recordset &rsMDB, int keyCount, const QString &table,
                           const QList<int> &FieldStrukt);
    // Appends the staged row through one INSERT of the mapped columns among
    // the table's first columnCount whose staged value is set (Null, "" and
    // the zero date are left to the default, 0 is written), every value
    // bound. A refusal is the statement layer's to report.
    void AddRecordSetZO(const QString &table, Recordset &rsXML, int columnCount,
                        const QList<int> &FieldStrukt);

    // The merge of a staged shape by its mGUID and of a staged drawing row by
    // its content (frmImEx_mergeshapes.cpp). A shape is appended with its
    // staged id when unknown; a known one goes to UpdateRecordSetShapes. The
    // vertices follow their shape: a written shape loses its stored vertices
    // (the staged ones follow with "ShapeKoordinaten.xml"), a kept one keeps
    // them and its staged vertices leave the member file.
    void chkDataExistShapes(const QString &table, Recordset &rsXML, const QString &memberFile,
                            const QList<int> &FieldStrukt);
    void UpdateRecordSetShapes(const QString &table, Recordset &rsXML, Recordset &rsMDB,
                               const QString &memberFile, const QList<int> &FieldStrukt);
    // A drawing row of the same feature, name (letter case ignored) and
    // extent is stored already: nothing is written; else it is appended
    // through AddRecordSetZO.
    void chkDataExistCAD(const QString &table, Recordset &rsXML, const QString &memberFile,
                         const QList<int> &FieldStrukt, int columnCount);

    // How the staged row's LastChange stands to the stored row's, compared
    // at whole seconds; Null and the empty text are the zero date
    // (30.12.1899 00:00:00). A value that is no date is error 13.
    enum class TimeOrder { StagedLater, Equal, StagedEarlier };
    static TimeOrder stagedTimeOrder(const Recordset &rsXML, const Recordset &rsMDB);
    // The question whether an older staged row is to be written anyway,
    // under the title "Import-Assistent"; "Ja für alle" sets the overwrite
    // mode to 3, "Nein für alle" to 1, "Ja" and "Nein" to 0. True: write it.
    static bool askOlderRow(const QString &table, const Recordset &rsMDB, const Recordset &rsXML);

    // The stored records of a table by their mGUID (upper case) with their
    // ids, read once until clearRecordKeys and kept up to date by the
    // merge's appends; of one mGUID stored twice the lowest id. Rows without
    // mGUID are not in it. A failed read is an error (nothing is kept).
    const QHash<QString, qint32> &recordKeys(const QString &table);
    // Forgets every table's record keys (at the start and the end of a
    // member file).
    void clearRecordKeys();
    // The tables whose generated key received staged values since the last
    // call, as the schema spells them; forgotten by the call.
    QSet<QString> takeExplicitIdTables();

    // The merge reaches the member-file services above through these three,
    // so a test can script what the renumbering answers.
    virtual bool renumberStagedRecord(qint32 &oldId, qint32 &newId, const QString &memberFile)
    {
        return checkDoubleXmlTable(oldId, newId, memberFile);
    }
    virtual void renumberStagedReferences(const QString &table, qint32 &oldId, qint32 &newId)
    {
        UpdateTableByImport(table, oldId, newId);
    }
    virtual void removeStagedRows(qint32 &id, const QString &memberFile)
    {
        DelRecordsInXmlTable(id, memberFile);
    }

private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void enterExport(qint32 mode);
    void enterImport(qint32 mode);
    void LVGrabungen_ItemCheck(QTreeWidgetItem *item, int column);
    void btnAlleGrabungen_Click();
    void btnAllTable_Click();
    void chkExportKat_Click(int index);
    void DTPickerBis_Change();
    void cmdExport_Click();
    // The ticked rows' ids in list order.
    QList<qint32> tickedIds() const;

    ListView *LVGrabungen = nullptr;
    QPushButton *btnAlleGrabungen = nullptr;
    QCheckBox *chkBilder = nullptr;
    QProgressBar *progressData = nullptr;
    QLabel *lblVerarbeiteData = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnCancel = nullptr;
    std::array<QCheckBox *, 14> chkExportKat{};
    QPushButton *btnAllTable = nullptr;
    QCheckBox *chkDate = nullptr;
    QDateEdit *DTPickerBis = nullptr;
    bool m_unloaded = false;
    bool m_busy = false; // an import run is going on
    // The data run's last steps: the exchanged source files into the
    // archive, and the report of rows the bulk steps refused.
    void takeOverSources();
    void reportRefusedRows();
    // The steps every import run shares: the controls locked and the import
    // folder emptied; the members imported (after the id map when mapIds) in
    // one transaction, false and the message when the run was left; the
    // restart.
    void startRun();
    bool runMembers(const QList<MemberTable> &members, bool mapIds, bool askForProtokoll);
    void restartAfterImport();
    // What the merge of a member file reads once (frmImEx_mergerecords.cpp)
    // and the tables that received explicit ids.
    struct MergeCache;
    std::shared_ptr<MergeCache> m_merge;
    // The merge by mGUID of record tables and shapes: a row whose mGUID is
    // not stored is appended with its staged id, a known one goes with its
    // stored row to mergeKnown. Failures go to scope's procedure.
    using KnownRowMerge = std::function<void(const QString &table, Recordset &rsMDB)>;
    void mergeByGuid(ErrPtnr::Scope &scope, const QString &table, Recordset &rsXML,
                     const QList<int> &FieldStrukt, const KnownRowMerge &mergeKnown);
    QSet<QString> m_explicitIdTables;
};
