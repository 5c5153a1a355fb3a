#pragma once

#include "frmFndStFilter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the city filter dialog's controls hold: the chosen district
// (GemarkungID) and object type (SigID), -1 for none; the class flags; the
// search text; the coordinate boxes as typed ([0] "Rechts", [1] "Hoch").
struct FndStZrCriteria
{
    qint32 gemarkung = -1;
    qint32 object = -1;
    bool classOn = false;
    bool bd = false;
    bool fndSt = false;
    QString text;
    QString von[2];
    QString bis[2];
};

// The city register's filter dialog "Fundstellen-Filter": district, object
// type, class, a text searched in fifteen columns and a coordinate window.
// "Filtern" hands the filter to the register; "Ausgeben" writes the
// matching find spots as the list "Denkmäler und Fundstellen" into a new
// document window and hands over nothing.
class frmFndStFilterZr : public QDialog
{
    Q_OBJECT
public:
    explicit frmFndStFilterZr(QWidget *parent = nullptr);
    ~frmFndStFilterZr() override;

    // Shows the dialog modally (through the dialog service): the filter
    // after "Filtern", an empty one after "Ausgeben" or a close.
    static FindSpotFilter getFilterString(QWidget *owner = nullptr);
    // The conditions of the criteria, every value bound; -1 in badBound
    // when the coordinate boxes are numbers, else the box at fault (0
    // "Rechts von", 1 "Hoch von", 2 "Rechts bis", 3 "Hoch bis"), and the
    // filter empty.
    static FindSpotFilter build(const FndStZrCriteria &criteria, bool withOrder,
                                int *badBound = nullptr);
    // The list statement of "Ausgeben" for a filter built without order:
    // status, number, type, object number, street and description of the
    // find spots with an object type, in number order when asked.
    static QString listSql(const FindSpotFilter &filter, bool withOrder);
    FndStZrCriteria criteria() const;
    const FindSpotFilter &resultSQL() const { return m_result; }

    void fillGemarkung();
    void fillFSTObj();
    void btnFilterOn_Click();
    void btnFilterToMDB_Click();
    void showFilterList(bool withOrder);

private:
    void buildControls();
    void Form_Load();
    // Builds the filter from the controls; a coordinate box holding no number
    // is refused with a message and the focus in it.
    bool buildFilterSQL(bool withOrder, FindSpotFilter &out);

    QComboBox *CBGemarkung = nullptr;
    QComboBox *CBObject = nullptr;
    QLineEdit *txtSuche = nullptr;
    QCheckBox *chkZustand[5] = {};
    QLineEdit *txtKoordVon[2] = {};
    QLineEdit *txtKoordBis[2] = {};
    QPushButton *btnFilterToMDB = nullptr;
    QPushButton *btnFilterOn = nullptr;
    FindSpotFilter m_result;
};
