#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>

class FindSpotLists;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// A find-spot filter as the dialog hands it over: conditions with "?"
// placeholders and the values bound to them, never the values as text.
struct FindSpotFilter
{
    // "SELECT tbFundstellen.* FROM tbFundstellen", with " WHERE " and the
    // condition when there is one, and " ORDER BY tbFundstellen.FndStNr" when
    // built with order.
    QString sql;
    // The conditions joined with " AND ", each in parentheses; a coordinate
    // window tests the find spot's coordinates through EXISTS, so that sql
    // gives one (updatable) row per find spot. Empty: no criterion.
    QString condition;
    // The same conditions for a statement that has joined tbFundstellen with
    // one tbFndStKoord row (the centre point of the map list and the
    // export): the coordinate window tests that row.
    QString mapCondition;
    // Bound to the "?" of sql, condition and mapCondition alike, in order.
    QVariantList values;

    bool isEmpty() const { return condition.isEmpty(); }
};

// Opens the filter's rows (sql with its values) into rs. False, rs
// unchanged, when the statement failed (it was reported); empty tells
// whether no find spot matched.
class Recordset;
bool openFilteredRecords(const FindSpotFilter &filter, Recordset &rs, bool &empty);

// A coordinate box of a filter dialog, read in German form: a value unless
// it is empty or a number equal to 0 (hasValue); false for a text that is
// no number.
bool readFilterBound(const QString &typed, bool *hasValue, double *value);

// A text searched in the given columns of tbFundstellen: one condition of
// "column LIKE ?" joined by " OR ", the pattern "%" + text + "%" bound to
// each; nothing for an empty text.
void addFilterTextSearch(const QString &text, const char *const *columns, int count,
                         QStringList &conditions, QVariantList &values);

// The filter of the conditions (their values already in f) and the
// coordinate boxes ([0] "Rechts", [1] "Hoch"): per axis a range, or one
// bound alone as both, as an EXISTS over the find spot's coordinates in
// condition and on the joined centre row in mapCondition; each condition in
// parentheses, joined by " AND "; sql "SELECT tbFundstellen.* FROM
// tbFundstellen" with " WHERE " and the condition when there is one, and the
// order by number when asked. A box holding no number gives an empty filter
// and the box in badBound (0 "Rechts von", 1 "Hoch von", 2 "Rechts bis", 3
// "Hoch bis").
FindSpotFilter finishFindSpotFilter(FindSpotFilter f, const QStringList &conditions,
                                    const QString von[2], const QString bis[2], bool withOrder,
                                    int *badBound);

// The pieces both filter dialogs are built of: the fixed tool window
// "Fundstellen-Filter", and a chooser or a box (twips) with its label above.
namespace FindSpotFilterForm {
void setUpDialog(QDialog *dialog, const char *name);
QComboBox *combo(QWidget *in, const char *name, const char *caption, int left, int top, int width);
QLineEdit *box(QWidget *in, const QString &name, const char *caption, int left, int top, int width);
} // namespace FindSpotFilterForm

// What the dialog's controls hold, the input of the statement builder.
struct FindSpotCriteria
{
    // The chosen row id of each list in the order RegBez, Kreis, Gemeinde,
    // Gemarkung, TK25, DGK5, Object; -1: no choice.
    qint32 listIds[7] = {-1, -1, -1, -1, -1, -1, -1};
    bool stateOn = false;
    bool state[4] = {};
    QString text;
    // The bounds as typed: [0] "Rechts", [1] "Hoch".
    QString von[2];
    QString bis[2];
};

// The find-spot filter dialog "Fundstellen-Filter": administrative units,
// map sheets, monument type, the four state marks, a text searched in the
// nine description lines and a coordinate window. "Filtern" builds the
// filter and closes; "in MDB ausgeben" writes the matching find spots with a
// centre point into FndStExport.mdb in a chosen folder and stays open.
class frmFndStFilter : public QDialog
{
    Q_OBJECT
public:
    explicit frmFndStFilter(QWidget *parent = nullptr);
    ~frmFndStFilter() override;

    // Shows the dialog modally (through the dialog service) and returns the
    // filter last built in it: empty when neither "Filtern" nor an export ran.
    static FindSpotFilter getFilterString(QWidget *owner = nullptr);

    // Builds the filter from the controls into result(). False, with the
    // message "Bitte eine gültige Nummer eingeben!" and the focus in the box,
    // when a coordinate bound is no number; result() is then unchanged.
    bool buildFilterString(bool withOrder);
    // The builder itself; -1 in badBound when the bounds are numbers, else
    // the box at fault (0 "Rechts von", 1 "Hoch von", 2 "Rechts bis", 3
    // "Hoch bis").
    static FindSpotFilter build(const FindSpotCriteria &criteria, bool withOrder,
                                int *badBound = nullptr);
    // The criteria as the controls hold them.
    FindSpotCriteria criteria() const;
    const FindSpotFilter &result() const { return m_result; }

    void exportFilterToMDB();
    void btnFilterOn_Click();
    void btnFilterToMDB_Click();

private:
    void Form_Load();
    void buildControls();
    QLineEdit *boundBox(int badBound) const;

    QComboBox *CBRegBez = nullptr;
    QComboBox *CBKreis = nullptr;
    QComboBox *CBGemeinde = nullptr;
    QComboBox *CBGemarkung = nullptr;
    QComboBox *CBTK25 = nullptr;
    QComboBox *CBDGK5 = nullptr;
    QComboBox *CBObject = nullptr;
    QCheckBox *chkZustand[5] = {};
    QLineEdit *txtSuche = nullptr;
    QLineEdit *txtKoordVon[2] = {};
    QLineEdit *txtKoordBis[2] = {};
    QPushButton *btnFilterOn = nullptr;
    QPushButton *btnFilterToMDB = nullptr;
    FindSpotLists *m_lists = nullptr;
    FindSpotFilter m_result;
};
