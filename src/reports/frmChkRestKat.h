#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class ListView;
class QCheckBox;

// The category choice of the object documentations: a modal check list of
// lookup entries whose choice comes back as one text split at ";".
class frmChkRestKat : public QDialog
{
    Q_OBJECT
public:
    // The restoration categories (lookup category 700) with the switches for
    // the insurance value and the owner (shown for a user with right 24):
    // "<ids joined by ', '>;<insurance 1/0>;<owner 1/0>". "" when the dialog
    // is closed without "Wählen".
    static QString getList();
    // The sections of a museum loan's documentation: the entries of lookup
    // category 800 and four fixed sections: "<ids>;<f1>;<f2>;<f3>;<f4>".
    // "" when the dialog is closed without "Wählen".
    static QString getMusObjList();

    // One entry of the list: the id (its sub item 1, "0" for a fixed
    // section) and whether it is checked.
    struct Row
    {
        QString id;
        bool checked = false;
    };
    // The choice texts as functions of the rows, in list order.
    static QString getRestChoice(const QList<Row> &rows, bool versW, bool eigentuemer);
    static QString getMusObjChoice(const QList<Row> &rows);

private:
    explicit frmChkRestKat(int mode);
    void fillList();
    void fillMusObjList();
    void fill(qint32 category);
    QList<Row> rows() const;
    void checkEntries(bool on);
    // "Alle" / "Keine": the entries, and the two switches for a user with
    // right 24 ("Alle" only).
    void setAll(bool on);

    int m_mode = 0;
    QString m_result;
    ListView *lvRestList = nullptr;
    QCheckBox *chkVersW = nullptr;
    QCheckBox *chkEigentuemer = nullptr;
};
