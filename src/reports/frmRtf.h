#pragma once

#include <QRect>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <memory>

#include "reports/ReportOptions.h"

class ChildActivation;
class QAction;
class QMimeData;
class QToolBar;
class Recordset;
class RichTextSink;
class ReportContext;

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

// The document window: one rich-text document, a new window each time it
// is opened. Report writers write into it through sink() inside a
// ReportRun; the user opens, saves and prints it.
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

    // Writes the diary rows (first column the entry id, then the date and
    // the chosen columns under their titles) as plain text; the column
    // "Mitarbeiter" lists the day's attendance.
    void TGBAusgabeRTF(Recordset &rs);

    // The meeting report: "Besprechung Nummer n", then for each row every
    // column's title and value on a line of its own, as plain text.
    void RTFBesprechungAusgabe(Recordset rows, qint32 BespNr);

    // The photo log rows (first column the entry id, then the chosen
    // columns under their titles) as plain text.
    void FotoBAusgabeRTF(Recordset &rs);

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

    void startHeaderLine();
    void addHeaderColumn(const QString &find);
    void insertHeaderLine();

    // A report run writes into this window (ReportRun). A close asked for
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
    void tbToolBar_ButtonClick(const QString &key);
    void updateStyleButtons();
    void closeNow();

    std::unique_ptr<RichTextSink> m_sink;
    std::unique_ptr<ReportContext> m_report;
    std::unique_ptr<ChildActivation> m_activation;
    bool m_writing = false;
    bool m_closeAsked = false;
    bool m_shownOnce = false;
};
