#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QLabel;

// The seven place lists of a find spot (administrative units, the two map
// sheets, the monument type), shared by the find-spot window and the
// find-spot filter: the fillers with their queries, the cascade from a unit
// to the next lower one, the type-ahead and, on the window, the sheet and
// symbol labels and the change mark.
//
// The lists are plain editable combo boxes owned by the caller; each entry
// carries its row id as Qt::UserRole. What a list does when its text or
// choice changes:
// - Change (text edited by the user, or cut by Backspace) and Click (entry
//   picked in the drop-down list with the mouse or the arrow keys, or chosen
//   from code through choose()): tooltip, labels, refill of the next lower
//   list, mark changed.
// - A key the type-ahead takes: labels in key form and the refill of the
//   next lower list, without tooltip; a key that changed the choice marks
//   the record changed too, so a typed choice is not lost on the next move.
class FindSpotLists : public QObject
{
    Q_OBJECT
public:
    enum List { RegBez, Kreis, Gemeinde, Gemarkung, TK25, DGK5, Object, ListCount };

    struct Combos
    {
        QComboBox *CBRegBez = nullptr;
        QComboBox *CBKreis = nullptr;
        QComboBox *CBGemeinde = nullptr;
        QComboBox *CBGemarkung = nullptr;
        QComboBox *CBTK25 = nullptr;
        QComboBox *CBDGK5 = nullptr;
        QComboBox *CBObject = nullptr;
    };

    // Attaches the type-ahead and the handlers to the seven lists. The
    // error source is the window's name under which the fillers report
    // ("frmFndStelle" or "frmFndStFilter").
    FindSpotLists(const Combos &combos, const QString &errorSource, QObject *parent);

    // The window's labels (the filter has none): the names of the chosen
    // sheets and the symbol of the chosen type. Any may be null.
    void setLabels(QLabel *lblTK25, QLabel *lblDGK5, QLabel *lblSig);
    // Called whenever a list handler marks the record changed; the window
    // leaves it out while reading or adding (RecordForm::markChanged).
    void setMarkChanged(std::function<void()> markChanged);

    QComboBox *combo(List which) const;

    // The load order: type, TK25, DGK5, region, district, municipality,
    // cadastral district; with nothing chosen every list holds its level.
    void fillAll();
    void fillRegBez();
    void fillKreis();
    void fillGemeinde();
    void fillGemarkung();
    // Empties lblTK25 and fills CBTK25.
    void fillTK25();
    // Empties lblDGK5 and fills CBDGK5: the sheets with a corner inside the
    // chosen TK25 sheet, or all sheets without a choice there.
    void fillDGK5();
    void fillFSTObj();

    // Chooses the entry with the id as code does when a record is read (0 or
    // an id that is no entry leaves no choice), and runs the Click rules, so
    // that the next lower list is refilled for it.
    void choose(List which, qint32 id);
    // The id of the chosen entry; 0 without a choice (also for a text that
    // is no entry).
    qint32 chosenId(List which) const;
    // The parent rule of the queries: the list has a text and a chosen entry.
    bool hasChoice(List which) const;

    // The handlers, public so that the window's tests and the filter reach
    // them as the events do.
    void changeOrClick(List which);
    void afterTypeAhead(List which, bool choiceChanged);

    // Width fitting of a sheet label: a caption wider than the label that
    // does not contain "..." becomes its first 14 characters and "...", with
    // the full caption as tooltip. The label keeps its width.
    static void fitLabelCaption(QLabel *label);

    // The statements of the fillers, for tests and the filter's export.
    static QString regBezSql();
    static QString kreisSql(bool parentChosen);
    static QString gemeindeSql(bool parentChosen);
    static QString gemarkungSql(bool parentChosen);
    static QString tk25Sql();
    static QString dgk5Sql(bool parentChosen);
    static QString fstObjSql();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(List which, const QString &procName, const QString &sql, const QVariantList &binds);
    void refillBelow(List which);
    void updateLabel(List which, bool keyForm);
    void setLabelText(QLabel *label, const QString &text);
    List listOf(const QObject *watched) const;

    std::array<QPointer<QComboBox>, ListCount> m_combos;
    QString m_errorSource;
    QPointer<QLabel> m_lblTK25;
    QPointer<QLabel> m_lblDGK5;
    QPointer<QLabel> m_lblSig;
    std::function<void()> m_markChanged;
    bool m_forwarding = false;
};

// Lookups by id of the find-spot window and the map drawing.
namespace FindSpotLookups {

// The character number of the monument type's symbol; 0 when there is none.
qint16 getSignatChar(qint32 SigID);
// The name of a TK25 sheet; "-" when there is none.
QString getTK25Name(qint32 ID);
// The name of a DGK5 sheet; "-" when there is none.
QString getDGK5Name(qint32 ID);

} // namespace FindSpotLookups
