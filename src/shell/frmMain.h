#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class frmShowTmpObj;

// The program's frame window: the record-window area, the whole menu tree
// with the pop-up menus other windows show, the tool bar of 17 positions,
// the three status panels and the keep-alive timer. Each menu entry carries
// its design name as objectName and its caption from the string table.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The load step: menus, recent folders, the switch states, the
    // command line's window switch, the placement, "Programm geladen" in
    // the program log and, last, the keep-alive timer.
    void load();

    QMdiArea *mdiArea() const { return m_mdi; }

    // Sets (true) or clears (false) the check marks of all value-transfer
    // entries of the menu "Werte übernehmen".
    void MnuCheck(bool mark);

    // --- tool bar ---
    // Opens a record window by its document number; the window opener
    // installs it. Without one the tool-bar buttons are disabled.
    using DocumentOpener = std::function<void(int document, bool reopen)>;
    static DocumentOpener setDocumentOpener(DocumentOpener opener);
    // Tells whether a document's window is part of this build; a button
    // whose document has none is disabled with its reason. Without a test
    // every document counts as available.
    using DocumentAvailability = std::function<bool(int document)>;
    static DocumentAvailability setDocumentAvailability(DocumentAvailability available);
    // The document a tool-bar key opens and its reopen flag; 0 for a key
    // that opens nothing (keys compare case-sensitively and whole).
    static int toolbarDocument(const QString &key, bool *reopen = nullptr);
    QToolBar *toolBar() const { return m_toolBar; }
    // Button 1 to 17 (a separator at 5, 11 and 13), or null.
    QAction *toolbarButton(int number) const;
    // Releases all buttons and presses number (0: none).
    void setToolbarButtonPressed(int number);
    void myToolBar_ButtonClick(int number, const QString &key);

    // --- status bar: panel 1 status texts, 2 record count, 3 last change ---
    QLabel *statusPanel(int number) const;

    // --- keep-alive ---
    QTimer *pingTimer() const { return m_pingTimer; }
    int keepAliveCounter() const { return m_pingCount; }
    void Timer_PingServer_Timer();
    // The keep-alive statement; it changes no data.
    static QString keepAliveSQL();

    // --- commands of the frame ---
    void mnuFileExit_Click();
    void mnuToSedimo_Click();
    void mnuCloseWindow_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuKontakt_Click();
    // The about window, modal, owned by the main window.
    void mnuHelpAbout_Click();
    void mnuGoToHalvorne_Click();
    void mnuProtocoll_Click();
    void mnuProtDelStrat_Click();
    void mnuShowTmpList_Click();
    void mnuStammZeit_Click(int period); // 0 UFG, 1 MA, 2 NZ
    void mnuChkDateAutoInsert_Click();

    // The "Kontakt" mail link for a support address, version text and user
    // name; the user name is encoded, so it cannot change the link.
    static QString contactMailLink(const QString &address, const QString &versionText,
                                   const QString &user);
    // The support mail address set up for this installation ("" when none).
    static QString supportAddress();

    // The design entries no code ever shows.
    bool isNeverShown(const QString &name) const { return m_neverShown.contains(name); }

    // The menu bar with every submenu, then the tool bar ("myToolBar"), one
    // line per entry: indented by depth, name | caption | "sichtbar" or
    // "verborgen" | "aktiv" or "inaktiv", and for an entry whose command is
    // not part of this build, its reason. Shows which commands a user can
    // reach; a start with SEDIMO_MENU_DUMP=<file> writes it once the main
    // window is shown.
    QString menuDump() const;
    // Writes menuDump to the file (replaced, UTF-8); false when it cannot.
    bool writeMenuDump(const QString &path) const;

    // Where the window placement lives: the per-user settings of the
    // program, section "Settings" ("MainLeft", "MainTop", "MainWidth",
    // "MainHeight" in twips).
    static QString settingsKeyPath();
    void applyPlacement();

    // >>> frmMain-startup
    // What the load decides from the run: the user-interface mode, the
    // database kind, the feature switches, the present tables and the
    // user's rights. Each rule names an entry (or tool-bar button
    // "myToolBar_<n>") and what the load does to it.
    struct StartupRule
    {
        QString name;
        enum Kind { Visible, Enabled, Checked, Caption } kind;
        bool on = false;
        QString text; // Caption: the new caption
    };
    // The facts the rules read; readStartupFacts takes them from the run.
    struct StartupFacts
    {
        bool haveDatabase = false;
        bool administrator = false;
        QSet<int> rights; // the rights the user holds among 17, 18, 24, 27, 28
        bool musObj = false, shapes = false, epsg = false, datierungen = false;
    };
    static StartupFacts readStartupFacts();
    static QList<StartupRule> startupRules(const StartupFacts &facts);
    // The window caption: the product name and the database in use.
    static QString databaseCaption();
    // The start switch that decides the first window: the first of the
    // switches (in their fixed order) that stands as a whole argument; ""
    // for none.
    static QString startSwitch(const QStringList &args);
    // Closes the record windows one by one, each with its own closing
    // question; false (and the rest left open) when one stays open.
    bool closeRecordWindows();
    // Closes the windows outside the frame and then the record windows;
    // false when a record window stays open.
    bool unloadAllForms();
    // The offer of a backup copy of the database at a place of the user's
    // choice, at the end of the program: the two database files zipped, or
    // on a server the server backup into the chosen ".iep".
    void backupReminder();
    // The server's part of it: the connection opened again, the backup
    // written into target under the splash, "Datei gesichert!" on success,
    // the connection closed and released afterwards.
    void serverBackupAtExit(const QString &target);
    // "SedimoBackup" + day ("YYYY-MM-DD") + "." + extension.
    static QString backupFileName(const QString &day, const QString &extension);
    void mnuCreateShapesActAsg_Click();
    void wireStartupCommands();
    void applyStartupRules();
    // The first record window: by the start switch, else by the current
    // excavation and the variant.
    void openFirstWindow();
    // The closing steps after the record windows have closed.
    void unloadMain();
    // <<< frmMain-startup
    // >>> frmMain-database
    // The options menu: folders, database kind and folder, a new empty
    // database pair, the CAD program and the switches; the SQL runner; the
    // master-data copies. Each handler is the whole command.
    void wireDatabaseCommands();
    void mnuFarben_Click();
    void mnuDWGPfad_Click();
    void mnuMapPfad_Click(int which); // 0 TK25, 1 DGK5, 2 aerial pictures
    void mnuDBPfadAendern_Click();
    void createNewDatabase();
    void mnuChangeDBConn_Click(bool toServer);
    void mnuChkOracleBackup_Click();
    void mnuChangeOraProp_Click();
    void mnuCad_Click(bool clickedNanoCad);
    void mnuQPfadAendern_Click();
    void mnuPDFPfadAendern_Click();
    void mnuSchreibrechte_Click();
    void mnuLeer2_Click();
    void mnuStammExport_Click();
    void mnuStammImport_Click();
    // <<< frmMain-database
    // >>> frmMain-output
    // Feature pop-up: asks for a number range with prefix and suffix and
    // creates the features in the current excavation; numbers not created
    // go to a report file in the data folder. The entry's "Tag" property
    // holds the BfnID the feature window showed ("0" for none); the handler
    // reads and clears it and reopens the feature window on that feature.
    void mnuPopUpCreatBfnList_Click();
    // After a click inverted the check mark of mnuBfnWU element index:
    // areas (3) and profiles (4) are taken over only with their trench (2).
    void mnuBfnWU_Click(int index);
    // The record windows that read the value-transfer marks enable the menu
    // "Werte übernehmen" (with its entries) while they are active and
    // disable it when they are left.
    void setValueTransferEnabled(bool enabled);
    // "Funde ausgeben" as a text list (0) or a page (1): nothing while no
    // excavation is current, else the scope question, then the find groups'
    // writer of that scope.
    void mnuFundeauswerten_Click(int index);
    // The items of a number list file for a catalogue: with a tab anywhere,
    // the line breaks are dropped and the text split at tabs; otherwise it is
    // split at each line end (CR LF, LF or CR). Items stay as written.
    static QStringList catalogueItems(const QString &fileText);
    // The items of fewer than 256 characters as SQL text literals joined by
    // ", " for an IN list; "" when none is left.
    static QString catalogueNumberList(const QStringList &items);
    // The catalogue query over a number list: the features (or, with finds,
    // the find groups) of the excavation whose number is in the list, in
    // sort-key order, under the captions the catalogue routines read.
    static QString catalogueSQL(bool finds, qint32 asgId, const QString &numberList);
    // The scope question of the output commands: Yes gives the current
    // excavation, No 0 (all excavations). False for any other answer, and
    // for Yes while no excavation is current (after saying so), so that
    // "the current excavation" never becomes all of them.
    static bool askOutputScope(qint32 *asgId);
    // The output folder of a list kind of the second layout: the stored or
    // default one, else the one the user picks now (stored for the kind);
    // "" when the user cancels: that list is not written.
    static QString k4kFolder(qint32 kind);
    // The features of the excavation in the second layout: after a note,
    // the description sheet into the folder of kind 1, then the list into
    // the folder of kind 4 (each skipped when its folder is cancelled).
    void featureListsK4K(qint32 asgId);
    // "Fotobuch ausgeben": the photo log of the current excavation as a "|"
    // text file the user names; "Keine Einträge vorhanden!" without entries.
    void mnuFBAusgabe_Click();
    // "als Veldamar-Export": offers the concordance window while lookup
    // entries lack a thesaurus term, then exports the current excavation.
    static void mnuVeldamarExport_Click();
    void wireOutputCommands();
    // "Individuelle Liste ausgeben" / "Funde": the find groups of the current
    // excavation whose numbers a chosen text file lists, as a find catalogue
    // in a new document window; quietly nothing on cancel, a missing file or
    // an empty list.
    void mnuILAusgFunde_Click();
    // >>> i88
    // "Individuelle Liste ausgeben" / "Befunde": the same for features, as a
    // feature catalogue with the finds, pictures and details of each.
    void mnuILAusgBefunde_Click();
    // <<< i88
    // <<< frmMain-output
    // >>> frmMain-diary
    // The diary output: the choice of parts and dates, then the chosen
    // entries in a new document window; nothing when none is chosen.
    void mnuTGAusgabe_Click();
    // <<< frmMain-diary
    // >>> frmMain-popups
    // The pop-up menus of the record windows and lists. A window writes the
    // record into the "Tag" property of the entry (go-to entries) or of the
    // menu (temporary lists) before it shows the menu.
    void wirePopupsCommands();
    // The drawings of the current excavation with their features as TAB
    // text on the clipboard, and a message saying whether there were any.
    void mnuPopUpDWGCopyToClipboard_Click();
    // Reads and empties the "Tag" of a pop-up menu.
    QString takeMenuTag(const QString &menuName);
    // Adds the id in the menu's Tag to (or removes it from) temporary list
    // kind (1 single finds, 2 find groups, 3 features); nothing for no id.
    void tmpListPopup_Click(const QString &menuName, bool add, qint16 kind);
    // Marks the go-to entry as chosen (Tag "1") and brings the document's
    // window up on Navigation::gotoID.
    void gotoPopup_Click(const QString &entryName, int document, bool reopen);
    // The window of the window area that is active or was active last.
    QWidget *activeRecordWidget() const;
    void mnuAddNewASG_Click();
    // Deletes the additional excavation text named by the active window's
    // "DcAsgZusatz_BoundText" property: after the write test for the text's
    // excavation and a question, never while the window is editing its
    // record; writes a "gelöscht" audit row.
    void mnuDeleteAsgZusatz_Click();
    // Deletes repeated stratigraphic relations of the current excavation's
    // features as the Stratify import does (the one with the lowest StratID
    // stays); refused without a current excavation or without the feature
    // write right.
    void mnuPopUpStratDelDuplicates_Click();
    // Cut, copy or paste ("cut", "copy", "paste") on the focused control of
    // the active window through the clipboard.
    void editCommand(const char *operation);
    // Imports a Stratify list file chosen by the user into the current
    // excavation's relations, then removes the excavation's duplicate
    // relations (also when nothing was chosen); lists the numbers that name
    // no feature of the excavation.
    void LoadStratifyList();
    // Task 2 of the batch dialog, then the contradiction report in the
    // viewer and on the clipboard when it holds more than its header.
    void mnuPopUpStratExport_Click();
    // Task 3 of the batch dialog.
    void mnuPopUpStratAbgleichen_Click();
    // <<< frmMain-popups
    // >>> frmMain-mappopups
    // Pop-ups of the map and collection windows. The showing window hands
    // the record over in the "Tag" property of the entry or of the menu;
    // each handler reads it and empties it when it acted.
    void wireMappopupsCommands();
    // Georeferenced pictures: 0 to the back, 1 to the front (within their
    // coordinate system), 2 hide, 3 show (the print flag of the source).
    void mnuDrawOrder_Click(int index);
    // Exhibitions: 0 rename, 1 remove a loan, 2 delete, 3 new.
    void mnuPopUpChangeAusstellung_Click(int index);
    // The administrator's maintenance of the store-location tree; the
    // location comes in the Tag of mnuPopUpDeleteStandort for all three.
    void mnuPopUpRenameStandort_Click();
    void mnuPopUpNewStandort_Click();
    void mnuPopUpDeleteStandort_Click();
    // Measures of the museum entry: 0 new (released to its creator).
    void mnuPopUpChangeMassnahme_Click(int index);
    void mnuPopUpDelObj_LV_Click();
    void mnuPopUpWANew_Click();
    void mnuPopUpWAEdit_Click();
    void mnuPopUpWADelete_Click();
    void mnuPopUpRSNew_Click();
    void mnuPopUpRSEdit_Click();
    void mnuPopUpRSDelete_Click();
    // The map window: its layer list's pop-up checks or unchecks every entry;
    // "in Karte anzeigen" centres the map on the point in the entry's Tag
    // (item 0) or fits it to the current excavation (item 1).
    void mnuPopSelLayer_Click(bool all);
    void mnuPopUpGeheZuKoord_Click(int index);
    // The vertex pop-up of the map's coordinate tree: the chosen vertex in
    // the Tag of mnuPopUpKoordMap, its values in that of PopUpEditKoord; each
    // leaves "1" in its own entry's Tag when it reached the database.
    void PopUpInsertKoord_Click();
    void PopUpEditKoord_Click();
    void PopUpDeleteKoord_Click();
    // The map's geometry menu, the shape id in the Tag of mnuDeleteShape:
    // the group assignment (index 0) and deleting the geometry; both empty
    // the Tag.
    void mnuPopUpEditTag_Click(int index);
    void mnuDeleteShape_Click();
    // The city register's two map pop-up entries: the find spot of the
    // entry's Tag assigned to the shown monument, the geometry of
    // mnuDeleteShape's Tag bound to the shown find spot; each Tag emptied.
    // Nothing while the register is closed.
    void mnuPopUpBDZO_Click();
    void mnuShapeNewFndStID_Click();
    // <<< frmMain-mappopups
    // >>> frmMain-exchange
    // The exchange commands of the file menu: the exchange window in its
    // modes. The import and the synchronisation replace data and restart
    // the program when they finish, so the main window stays hidden then.
    void wireExchangeCommands();
    void mnuImport_Click();
    void mnuExportData_Click();
    void mnuServSync_Click();
    void mnuBestExport_Click();
    void mnuBestImport_Click();
    // <<< frmMain-exchange
    // >>> frmMain-koordimport
    // Coordinate lists of an instrument and plain XYZ point files.
    void wireKoordImportCommands();
    // Reads a list of find coordinates (local, global or both, as the user
    // says) into the find groups of the current excavation or, withSingleFinds,
    // into their single finds; needs the write right for them.
    void LoadFndKoordList(bool withSingleFinds);
    // Adds the points of an XYZ file to tbKoord, the line number in the
    // status bar.
    void ImportXYZ();
    // The text without its leading "0" characters.
    static QString stripLeadingZeros(const QString &text);
    // <<< frmMain-koordimport
    // >>> frmMain-update
    // "Programm-Update": the update window; a True answer would end the program (it never
    // gives one).
    void wireUpdateCommands();
    void mnuUpdate_Click();
    // <<< frmMain-update
    // >>> frmMain-museum
    // The find-archive overview of the menu "Leihverkehr".
    void wireMuseumCommands();
    // <<< frmMain-museum

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesignMenus();
    void buildOutputMenus();
    void buildToolBar();
    void buildStatusBar();
    void wireCommands();
    // The master-data editors of the submenu "Stammdaten", each behind its right.
    void wireMasterDataEditors();
    // Connects a design entry to its handler.
    void wire(const char *name, std::function<void()> handler);
    // Connects an entry to the window opener with a document number (no
    // reopen flag), then runs after when a window opened.
    void wireDocument(const char *name, int document, std::function<void(QWidget *)> after = {});
    void refreshToolbarState();
    // The web-site and "Kontakt" entries follow the contact settings.
    void refreshContactEntries();
    void refreshSwitchChecks();
    void fillWindowList();
    void tile(bool stacked);
    void openRecentFolder(const QString &folder);

    QMdiArea *m_mdi = nullptr;
    QMenu *m_recentMenu = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_panels[3] = {nullptr, nullptr, nullptr};
    QTimer *m_pingTimer = nullptr;
    int m_pingCount = 0;
    QSet<QString> m_neverShown;
    QPointer<frmShowTmpObj> m_tmpList;
    bool m_unloaded = false;
};
