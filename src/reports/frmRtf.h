#pragma once

#include <QRect>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <memory>

#include "reports/ReportOptions.h"

class ChildActivation;
namespace ErrPtnr {
class Scope;
}
class QAction;
class QMimeData;
class QToolBar;
class Recordset;
class RichTextSink;
class ReportContext;
class WordProcessorDocument;

// The rich-text control of the document window. Its property "Text" is the
// document as plain text: setting it replaces the content, reading it gives
// the lines ended by CR LF. It wraps at a width of its own, takes pasted
// RTF, pictures and plain text (never HTML) and shows only the document's
// own pictures.
class RtfTextControl : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit RtfTextControl(QWidget *parent = nullptr);
    QString Text() const;
    void setText(const QString &text);
    // The width at which lines wrap, in twips.
    void setRightMarginTwips(int twips);
    int rightMarginTwips() const { return m_wrapTw; }

    QVariant loadResource(int type, const QUrl &name) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    int m_wrapTw = 0;
};

// How a report writer's input differs from the usual one: empty only when
// it stands at both its beginning and its end, left open for the caller, a
// first line above the title.
struct ReportRunInput
{
    bool emptyOnlyAtBothEnds = false;
    bool callersRecordset = false;
    QString firstLine;
};

// The document window: one rich-text document, a new window each time it
// is opened. Report writers write into it through sink() inside a
// DocumentRun; the user opens, saves and prints it.
class frmRtf : public QWidget
{
    Q_OBJECT
public:
    explicit frmRtf(QWidget *parent = nullptr);
    ~frmRtf() override;

    RtfTextControl *rtfTextControl = nullptr;
    QToolBar *tbToolBar = nullptr;

    // The one writing interface of the report writers.
    RichTextSink &sink();

    // Where the rich-text box goes (twips) in a window of this inner size,
    // with the main window's status bar this high, and where its lines wrap.
    struct Layout
    {
        QRect box;
        int wrapTw = 0;
    };
    static Layout layoutFor(int innerWidthTw, int innerHeightTw, int statusBarTw);
    void layoutControls();

    void FileOpen();
    void FileSave();
    void FilePrint();

    // A click on the tool bar's button of this key: the first key of the
    // bar equal to it (exactly, case-sensitive) acts; any other key does
    // nothing. A failing step is skipped without a message.
    void tbToolBar_ButtonClick(const QString &key);

    // The excavation diary of the rows (the day's id first, then the chosen
    // columns) as a report run; the column "Mitarbeiter" lists the staff
    // present. True when the run completed or was stopped; the recordset is
    // closed.
    bool TGBAusgabeRTF(Recordset &rs);
    // The staff line of that diary day at the insertion point.
    void TGBDetailAusgabeRTF(qint32 &TGBNr);
    // The diary's days, without the staff, as a new document of the word
    // processor, shown when written (also when there are no days).
    bool TGBAusgabeWORD(Recordset &rs);
    bool TGBAusgabeWORD(Recordset &rs, WordProcessorDocument &wp);

    // The photo log of the rows: "Fotobuch der <excavation>", then each
    // filled column as a field line.
    bool FotoBAusgabeRTF(Recordset &rs);
    // A titled list of any rows (the current excavation added to the title
    // when asked): a "Status" column red bold 13 pt between asterisks,
    // "Bezeichnung" columns bold; id columns give the features of the
    // complex (a title about complexes) or of the building phase.
    bool RTFAusgabeGenerell(Recordset &rs, const QString &Title, bool mitMassnahmenName);

    // Writes the text at the insertion point with its numbers bold, except
    // a number followed by a unit (" cm", " m.", " m,", " m ") within ten
    // characters or preceded by " Nr" within ten; seperators is not used.
    void writeParsedTextRTF(const QString &str, const QString &seperators = QString());

    // One meeting record: "Besprechung Nummer <n>", the excavation's lines,
    // the records its source is linked to under "Lage und Befunde:", then
    // the date, name and the text blocks, each field followed by an empty
    // line.
    bool RTFBesprechungAusgabe(Recordset &rs, const QString &Nummer);
    bool RTFBesprechungAusgabe(Recordset rows, qint32 BespNr);

    // The source list: FirstLine (the search's criteria) bold above the
    // title "Quellen der <excavation>", then per source its name (bold), the
    // description, origin, size and category lines, the records it is
    // linked to under "Inhalt:" and, with showThumbs, its thumbnail. A
    // result read to its end is written from its first row; the recordset
    // stays open for the caller.
    bool RTFQuellenAusgabe(Recordset &rs, bool showThumbs, const QString &FirstLine);

    // The font dialog applied to the selection: name, size, bold, italic,
    // strike-through, underline and colour, in that order; cancelling
    // changes nothing.
    void chooseFont();

    // What the catalogue writers of this window share: the sink, the row
    // layout's header line and the caption.
    ReportContext &reportContext();

    // The writers of catalogue entries (see ThumbWriter, FindBlocks,
    // CatalogueParts). An error goes to the error reporter under this
    // window's name and the writer's.
    void drawThumbsToRTF(qint32 UID, qint32 BezugID, const QStringList &sFilterA,
                         bool nurQuelle = false, bool rows = false);
    bool insertPicture(const QString &path);
    void schreibeMasseRTF(qint32 FndID, bool KeinFettdruck = false);
    void schreibeMengenRTF(qint32 FndID, bool KeinFettdruck = false);
    void schreibeVerkFndTF(qint32 FndID, bool KeinFettdruck = false);
    void schreibeAnspracheEFRTF(qint32 FndID, bool KeinFettdruck = false);
    void schreibeFndGrpEFRTF(qint32 FndID, bool KeinFettdruck = false);
    void schreibeFndGrpKoord(qint32 FndID, bool KeinFettdruck = false);
    void schreibeKomplexBefundeRTF(qint32 KomplexID);
    void schreibeBauphaseBefundeRTF(qint32 BauphaseID);
    void schreibeArchivRTF(qint32 id, qint32 kind, bool boldCaptions);
    void schreibeQuellenListeRTF(qint32 id, qint32 kind, const QString &categoryCondition,
                                 bool rows);
    void schreibeZelleRTF(const QString &caption, const QString &value);
    // The same; the caller's value comes back with its first letter upper case.
    void schreibeZelleRTF(const QString &caption, QString &value);
    bool FundDetailAusgabeRTF(qint32 FndID, bool regularCaptions, bool funktion,
                              bool Eigenschaften, bool Form);
    bool FundDetailAusgabeRTFRow(qint32 FndID, bool regularCaptions, bool funktion,
                                 bool Eigenschaften, bool Form);
    // The find catalogue (FndCatalogue); closes rs. Always false.
    bool fndAusgabeRTF(Recordset &rs, const FndAusgabeOptions &options = {});
    // The single-find catalogue (EFundCatalogue); closes rs. Always false.
    bool EFundAusgabeRTF(Recordset &rs, const EFundAusgabeOptions &options = {});
    // Its row layout; closes rs. Always false.
    bool EFundAusgabeRTFRows(Recordset &rs, const EFundAusgabeOptions &options = {});

    // The feature catalogue (BfnCatalogue), block or row layout; closes rs
    // when unloadRS. Always true.
    bool bfnAusgabeRTF(Recordset &rs, const BfnAusgabeOptions &options = {});
    // The feature catalogue in its second section order (FeatureCatalogue2);
    // an empty mArgList comes back as the default list. True after a
    // completed or stopped run.
    bool bfnAusgabeRTFIlvana(Recordset &Rs, bool mitFunden, bool KeinFettdruck,
                             const QString &NewTitle, QString &mArgList, const QString &QKatList,
                             bool mAngaben, bool Einzelfunde, bool rows,
                             const QString &FirstLine, bool unloadRS);
    // One section of a feature's entry at the caret (BfnSections).
    void schreibeBfnSubQueryRTF(qint32 bfNr, const QString &subName, bool KeinFettdruck = false,
                                bool asRows = false, bool BfnBackets = true);
    // The burials of a feature at the caret (BurialSection).
    bool SchreibeBestattung(qint32 bfnId);
    QString getAbbildungenText(qint32 burialId);
    QString SplitIlvanaKommentar(const QString &text);

    void startHeaderLine();
    void addHeaderColumn(const QString &find);
    void insertHeaderLine();

    // A report run writes into this window (DocumentRun). A close asked for
    // meanwhile sets the stop flag and closes the window once the run ends.
    bool isWriting() const { return m_writing; }
    void setWriting(bool writing);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_Unload();
    void buildToolBar();
    void updateStyleButtons();
    void closeNow();
    // The records the source is linked to, one line per kind after a tab,
    // under the caption "Inhalt:" ("Lage und Befunde:" for a meeting),
    // written once; nothing without links.
    void schreibeQuellBezugRTF(qint32 quelleID, bool boldCaption, bool meetingCaption);
    // A report run over the rows under this title, one write per record
    // (false: an error the user chose to leave the writer at); the result
    // of the public writers.
    bool runReport(ErrPtnr::Scope &scope, Recordset &rs, const QString &title,
                   const std::function<bool()> &writeRecord, const ReportRunInput &input = {});
    // True (after the message, with the recordset closed unless it is the
    // caller's) when it holds no rows.
    bool emptyInput(Recordset &rs, const ReportRunInput &input = {});
    // The excavation term and the current excavation's name (a blank when
    // it has none).
    static QString excavationTitle();

    std::unique_ptr<RichTextSink> m_sink;
    std::unique_ptr<ReportContext> m_report;
    std::unique_ptr<ChildActivation> m_activation;
    bool m_writing = false;
    bool m_closeAsked = false;
    bool m_shownOnce = false;
};
