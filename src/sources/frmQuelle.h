#pragma once

#include "core/ErrPtnr.h"
#include "core_ui/RecordForm.h"

#include <QHash>
#include <QRect>
#include <QVariantList>
#include <QString>

class DataCombo;
class ImageView;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// The places the source window's resize layout gives its controls: a pure
// function of the window's size (twips) and its arrangement, tested without
// a window.
namespace QuelleLayout {

// The window's outer size in twips, the arrangement (sources of a find spot
// or a loan), the frame margin, and the designed places (twips, relative to
// their frames) that the layout starts from and keeps where it moves
// nothing. The result holds every control the layout moves.
QHash<QString, QRect> layoutFor(int width, int height, bool isFndStQuelle, int margin,
                                const QHash<QString, QRect> &design);
// The designed places of every control of the window.
QHash<QString, QRect> designRects();
// The layout runs above this size only (pixels).
bool appliesTo(int widthPixels, int heightPixels);

} // namespace QuelleLayout

// The source window: the sources of the current excavation, of a find spot,
// of a museum loan or of a search result, one at a time. ID_Rs holds the ids
// of the window's scope in its order; rs the one source ID_Rs stands on.
// The link lists beside the record show what the source documents.
class frmQuelle : public RecordWindow
{
    Q_OBJECT
public:
    // The sources write right.
    static constexpr qint32 RightQuellen = 7;

    explicit frmQuelle(QWidget *parent = nullptr);
    ~frmQuelle() override;

    // --- window state that the file commands and imports read and write ---
    QString FullName;
    QString archiveName;
    bool isFndStQuelle = false;
    bool wasActivated = false;
    bool unloadOnActivate = false;
    bool isFilteredWindow() const { return isFiltered; }

    // --- spine (frmQuelle.cpp) ---
    void menueSetzen();
    void hideFilter();
    void initializeButtons() override;
    // The full file name of the current source as the locator finds it.
    QString getFullNameForQuellen();

    // --- the record (frmQuelle_record.cpp) ---
    Q_INVOKABLE bool leseDaten() override;
    Q_INVOKABLE bool SchreibeDaten() override;
    void btnSpeichern_Click();
    void clearTxtBoxes();
    void clearComboBoxes();
    void fillQuellArt();
    void setEditRights();
    // The excavation whose sources right applies to the shown source: its
    // own AsgNr; the current excavation for a new source and for the
    // sources of a find spot or a loan.
    qint32 rightsExcavation() const;
    // The owner test of the shown stored source (administrator or owner,
    // with the sources right of its excavation).
    bool mayDeleteShown() const;
    // What saving writes of the source's owner: its excavation, or its find
    // spot or loan, given the variant, the window's arrangement, the current
    // excavation, find spot and loan, and the row's stored values.
    struct OwnerValues
    {
        bool setAsgNr = false;
        qint32 asgNr = 0;
        bool setFndSt = false;
        qint32 fndStID = 0;
        qint32 isFndSt = 0;
    };
    static OwnerValues ownership(bool findSpotVariant, bool fndStQuelle, qint32 aktAsg,
                                 qint32 aktFndSt, qint32 aktLeih, const FieldValue &asgNr,
                                 const FieldValue &fndStID);

    // --- go-to and the category filter (frmQuelle_goto.cpp) ---
    void fillQuellSearch(const QString &fStr);
    // The go-to filter of the ticked category ids ("" for none).
    static QString katFilterOf(const QList<qint32> &ids);
    Q_INVOKABLE void suchQuellNr(qint32 sQuellID);
    void fillKatFilter();
    void showKatFilter();
    void applyKatFilter();
    void btnGehZu_Click();
    bool usesDataCombo() const { return useDataCombo; }

    // --- the linked-record lists (frmQuelle_links.cpp) ---
    void fillAllLists();
    void FillSchnittList();
    void fillBefundList();
    void fillFlaecheList();
    void fillFundList(qint16 index);
    void fillKomplexList();
    void FillPhaseList();
    void LVSchnitt_ItemDblClick();
    void LVPhase_ItemDblClick();
    void LVBefund_ItemDblClick();
    void LVFlaeche_ItemDblClick();
    void LVFund_ItemDblClick(qint16 index);
    void LVKomplex_ItemDblClick();
    // The statement of a link list of that kind (one bound value: the
    // source's id).
    static QString linkListStatement(qint32 kind);
    // The record id a list row's text names: only a whole number, else 0.
    static qint32 linkRowId(const QString &rowText);
    // Maintenance commands (frmQuelle_maintenance.cpp)
    // The administrator's long-description export of the features or
    // complexes listed in a file: each description into a text file beside
    // the list, a source of the record's excavation linked to it, and a
    // pointer text in its place.
    bool ListeZuordnenTxt2Long(const QString &table, const QString &idColumn,
                               const QString &numberColumn, const QString &memoColumn,
                               const QString &asgColumn);
    // Lists the sources of the current excavation whose files are found
    // nowhere in a text file of the data folder.
    void checkSourcePaths();
    // Links the shown source to the features, finds and single finds of its
    // excavation that a list file names.
    void linkSourceFromList();
    void wireMaintenance();

    // --- the preview (frmQuelle_preview.cpp) ---
    void showPreview(const QString &fileName);
    void Thumbnail(const QString &fileName);
    void rtfView(const QString &fileName);
    // A mouse button released over the file name (Qt::MouseButton).
    void lblQuellName_MouseUp(int button);

    // --- record commands; those of later issues placed and disabled ---
    void moveButton_Click(const QString &name) override;
    void btnAdd_Click() override;
    void btnAktualisieren_Click() override;
    void btnVollAnzeige_Click();
    // Whether a command's enabling rule allows it, whether or not the
    // command is part of this build.
    static bool ruleEnabled(const QWidget *control);

    // >>> srcfiles
    // --- file commands (frmQuelle_files.cpp) ---
    // Appends the photo log's texts to the source QuellID when the window
    // shows it (after a line break where the source has text already).
    Q_INVOKABLE void setFBData(qint32 QuellID, const QString &Herkunft,
                               const QString &Beschreibung);
    // Moves the file sPathName into the source archive as sName, or as the
    // first free "head[n]tail" when that is taken; archiveName gets the name
    // used. False (archiveName unchanged) when the move failed.
    bool Umbenennen(const QString &sPathName, const QString &sName);
    // --- new and OK (frmQuelle_commands.cpp) ---
    // The file chosen for a new source, without its folder; empty until one
    // is chosen.
    QString chosenFileName;
    // Its folder (after OK split off the drive or share: the rest).
    QString chosenFolder;
    // The source shown when the add button was last pressed; 0 until then.
    qint32 lastQuelleID = 0;
    // Gives the shown source every link of the source lastQuelleID.
    void copyLinksOfLastSource();
    // A mouse button released over the add button (Qt::MouseButton).
    void btnAdd_MouseUp(int button);
    // "exportieren": a copy of the file under its former name.
    void btnExport_Click();
    // --- deleting a source (frmQuelle_files.cpp) ---
    // 2 when the photo log refers to the shown source, 3 when a link list
    // shows a link, else 1.
    qint16 checkBoundData();
    void btnDelete_Click() override;
    // --- picture metadata (frmQuelle_files.cpp), when the setting is on ---
    // Shows the XMP tags of the shown file (and leaves them on the
    // clipboard).
    void showPictureMetadata();
    // Writes the source's texts into its JPG or TIF file.
    void writePictureMetadata();
    // <<< srcfiles

    // Imports and thumbnails (frmQuelle_imports.cpp)
    // The file dialog of a new source: one file waits for OK, several are
    // imported at once (AddMultipleToQuellen).
    void OpenDialog();
    static QString sourceFileFilter();
    // Imports the files `names` (index 0 holds the folder again, the bare
    // names follow) as new sources, copies of the shown one or plain.
    void AddMultipleToQuellen(const QString &folder, const QStringList &names);
    // Imports every file below a chosen folder as copies of the shown source.
    void importSourceFolder();
    // The thumbnail of the picture LEAD1 holds, named after the current
    // source's Name, and its size text when none is stored.
    bool CreateThumb();
    // The preview stored as a server copy, where the database keeps them.
    void CreateScreenThumb(qint16 size);
    // Remakes the thumbnails of the current excavation's picture sources, or
    // the missing ones of the whole database.
    void recreateThumbsOfExcavation();
    void recreateAllThumbs();
    void cmdRecreateThumbs_MouseUp(int button, Qt::KeyboardModifiers modifiers);
    // The number text of an imported file: its name less the extension.
    static QString importBezName(const QString &fileName);
    // Where an imported source belongs: its excavation, or a find spot (1)
    // or loan (2) when the window lists those.
    struct ImportOwner
    {
        bool setAsgNr = true;
        qint32 asgNr = 0;
        qint32 isFndSt = 0;
        qint32 fndStID = 0;
    };
    static ImportOwner importOwner(bool findSpotVariant, bool lvx, bool fndStQuelle,
                                   qint32 templateAsgNr, qint32 aktFndSt, qint32 aktLeih);
    // End of imports and thumbnails

    // The scope the opener's context asks for.
    enum class Mode { SearchResult, FindSpot, Loan, Excavation };
    struct Scope
    {
        Mode mode = Mode::Excavation;
        qint32 id = 0;
    };
    static Scope scopeOfContext();
    Mode mode() const { return m_mode; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ownMainMenus() override { menueSetzen(); }
    Recordset openRecord(const FieldValue &id) override;
    qint32 lastEditor() const override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    QString changeAuditTable() const override;
    void dropPendingEdits() override;
    bool mayWrite() override;
    bool previewKey(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // >>> srcfiles
    void wireFiles();
    // Stores where the new source's file now lies, with LastChange (its
    // "angelegt" audit row went with the record).
    void storeNewSourcePlace(qint32 id, const QString &name, const QString &drive,
                             const QString &folder);
    // <<< srcfiles
    // Imports and thumbnails (frmQuelle_imports.cpp)
    struct ImportTemplate
    {
        bool withTemplate = false;
        bool withTexts = false;
        bool rowGuid = false;
        bool linkGuid = false;
        QString fullName;
        QString beschreibung, herkunft, groesse;
        qint32 asgNr = 0;
        qint32 katID = 0;
        qint32 printIt = 1;
        QList<QPair<qint32, qint32>> links; // BezugID, QuellenBezugKategorie
    };
    void wireImports();
    ImportTemplate readImportTemplate(bool withTexts);
    // False when the run is to end: a link the user gave up on takes the
    // file's row back with it.
    bool importFile(ErrPtnr::Scope &scope, const ImportTemplate &t, const QString &folder,
                    const QString &name);
    void closeAfterImport();
    void cancelPendingAdd();
    void recreateThumbs(bool onlyMissing);
    // End of imports and thumbnails
    void buildControls();
    QWidget *ctl(const char *name) const;
    void wireRecord();
    void wireGoto();
    void wireLinks();
    void moveControls();
    void showArrangement();
    void Form_Deactivate();
    // Opens ID_Rs and rs for the mode the opener's context asks for.
    void openScope();
    void onIdListMoved(MoveReason reason);
    bool hasRecord() const;
    // The change of a text box: offers Speichern, warns of a too long text.
    void textChanged(QWidget *box, const QString &label, qint16 limit);
    void categoryChanged();
    bool cbKatEvent(QEvent *event);
    bool gotoComboEvent(QObject *watched, QEvent *event);
    bool listEvent(ListView *list, QObject *watched, QEvent *event);
    void openLinkOf(ListView *list);
    QList<ListView *> linkLists() const;
    void openLink(ListView *list, qint32 kind, const char *procName);
    void listRightClick(ListView *list, Qt::KeyboardModifiers modifiers);
    void fillLinkList(ListView *list, qint32 kind, const char *procName);
    void setRuleEnabled(QWidget *control, bool enabled);
    void writeOwnership();
    static QString scopeCondition(Mode mode);
    Recordset openScopeRecordset();

    Mode m_mode = Mode::Excavation;
    qint32 m_scopeId = 0;
    bool isFiltered = false;
    QString filterSQL;
    QVariantList filterValues;
    bool useDataCombo = false;
    QString selQuelleID;
    bool m_placed = false;
    bool m_closing = false;
    bool m_raisedFndStRequest = false;
    // A go-to that the last activation could not run yet (its change
    // question failed to store): the next activation runs it.
    QString m_pendingGoto;
    Recordset m_gotoClone;
    QHash<QString, QWidget *> m_ctl;

public:
    // The controls, named as their objectName.
    QFrame *Frame4 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *FrameAnzeige = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *lblQuellName = nullptr;
    QLineEdit *txtEingabeName = nullptr;
    QComboBox *CBKat = nullptr;
    QLineEdit *txtGroesse = nullptr;
    QPushButton *cmdBesprechung = nullptr;
    QLabel *lblDNG = nullptr;
    QPlainTextEdit *txtBeschreibung = nullptr;
    QPlainTextEdit *txtHerkunft = nullptr;
    ListView *lvSchnitt = nullptr;
    ListView *lvBefund = nullptr;
    ListView *LVFlaeche = nullptr;
    ListView *lvFund[2] = {};
    ListView *lvKomplex = nullptr;
    ListView *LVPhase = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5[2] = {};
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label11 = nullptr;
    ImageView *LEAD1 = nullptr;
    QTextEdit *rtfThumbView = nullptr;
    QPushButton *cmdRecreateThumbs = nullptr;
    QPushButton *cmdListQ = nullptr;
    QCheckBox *chkPrintIT = nullptr;
    QPushButton *btnVollAnzeige = nullptr;
    QPushButton *btnGehZu = nullptr;
    QComboBox *CBQuGeheZu = nullptr;
    DataCombo *DCQuelleNr = nullptr;
    QPushButton *btnCheckQPaths = nullptr;
    QPushButton *btnExport = nullptr;
    ListView *LVKatFilter = nullptr;
};
