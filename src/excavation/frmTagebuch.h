#pragma once

#include "MaximisedRecordWindow.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

class ListView;
class QDate;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidgetItem;

// The excavation diary: one entry per working day of the current
// excavation, paged in date order, with the day's times, texts and the staff
// present. Right 8 decides whether entries may be written.
class frmTagebuch : public MaximisedRecordWindow
{
    Q_OBJECT
public:
    explicit frmTagebuch(QWidget *parent = nullptr);

    // Opens the diary window (document 29) on the entry id, for the windows
    // that show a diary day's date.
    static void openOn(qint32 id);

    bool leseDaten() override;
    bool SchreibeDaten() override;
    void setEditRights() override;
    // "read" refills the staff list for the shown entry, "write" stores it
    // into the shown entry; any other text does nothing.
    void setzeMitarbeiter(const QString &ReadWrite = QStringLiteral("read"));
    // Empties the entry's texts for a new day (its six times stay) and puts
    // the two templates of the database folder into work done and remarks.
    void clearTxtBoxes();
    // Goes to the first entry of that day; "Leider nichts gefunden!" when
    // there is none.
    void suchDatum(const QDate &Datum);
    void suchID(qint32 mID);
    // Goes to the entry (after the unsaved-changes question), shows the
    // window and gives it the focus.
    Q_INVOKABLE void geheZu(qint32 TBID);

    void btnAdd_Click() override;
    void btnAktualisieren_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;
    void btnSpeichern_Click();
    void btnFinden_Click();
    void btnAlleMA_Click();

    // The places that change with the window's size, in twips.
    struct Layout
    {
        QRect Frame1, Frame2, Frame3, Frame5, txtArbeiten, LVMitarbeiter, txtBesucher,
            txtBemerkungen, txtWetter, Label12, Label13, btnAlleMA;
    };
    // The design places.
    static Layout designLayout();
    // The layout of a window of outer size W x H (twips) with the frame
    // margin M, from the places d it has now.
    static Layout moveControls(int W, int H, int M, const Layout &d);

    // A time field's text after its digit expansion, and whether it is a
    // time of day (or empty).
    static bool acceptTime(QString &text);
    // A date field's text after its digit expansion, and whether it is a
    // date (or empty).
    static bool acceptDate(QString &text);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool previewKey(QKeyEvent *event) override;
    Recordset openRecord(const FieldValue &id) override;
    bool mayWrite() override;
    void prepareNewRecord() override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void storeWithRecord() override;
    QString changeAuditTable() const override { return QStringLiteral("tbTagebuch"); }
    QString changedTitle() const override { return QStringLiteral("Tagebuch"); }
    bool checkChangedOnClose() const override { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Attendance
    {
        qint32 MAID;
        bool present;
        QString krank, urlaub;
    };
    void buildControls();
    void applyLayout() override;
    // The staff list as shown: who is ticked and the marks.
    QList<Attendance> shownAttendance() const;
    static void writeAttendance(qint32 entry, const QList<Attendance> &rows);
    void readAttendance();
    void onItemChanged(QTreeWidgetItem *item, int column);
    void onListMouse(const QPoint &pos, bool press);
    // Sorts the staff list as its header was last clicked.
    void sortStaff();
    void markEdited();
    // The check of the focused time or date field before a button or key
    // acts; loud shows the field's message.
    bool focusedFieldAccepted(bool loud);
    bool checkTimeBox(QLineEdit *box, bool loud);
    bool checkDateBox(bool loud);
    void enableGoTo(bool on) override;
    qint32 currentEntryID() const;

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QFrame *Frame4 = nullptr;
    QFrame *Frame5 = nullptr;
    QLabel *LabelAusgrabung = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLineEdit *txtDatEingabe = nullptr;
    QLineEdit *txtDatAend = nullptr;
    QLineEdit *times[6] = {};
    QPlainTextEdit *txtArbeiten = nullptr;
    QPlainTextEdit *txtBemerkungen = nullptr;
    QPlainTextEdit *txtBesucher = nullptr;
    QPlainTextEdit *txtWetter = nullptr;
    ListView *LVMitarbeiter = nullptr;
    QPushButton *btnAlleMA = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnFinden = nullptr;
    QDateTimeEdit *DTPicker = nullptr;
    QList<Attendance> m_pendingAttendance;
    // The time or date field whose leave check last refused: until its text
    // is accepted, buttons and keys do nothing.
    QPointer<QLineEdit> m_refusedBox;
    qint32 m_asgID = 0;
    // The staff list's sort: none until a header is clicked; the order
    // flips on every click.
    int m_sortColumn = -1;
    bool m_sortDescending = true;
};
