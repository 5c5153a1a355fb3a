/*
 * Lets the user tick categories in a modal dialog and returns the choice as one
 * semicolon-separated string. The two static entry points each build a dialog with its own mode,
 * fill the list from tbAuswahl, run it and hand back m_result. The mode decides how the confirm
 * button turns the rows into text: mode 1 appends the two check boxes as flags, mode 2 appends
 * flags for extra rows whose id is 0. Ids travel in the list's second column, from the query
 * through rows() to the result.
 */
#include "frmChkRestKat.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "core/db/Module1_rights.h"
#include "core_ui/ControlTable.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"
#include "core/db/Navigation_sql.h"

#include <QCheckBox>
#include <QFont>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace {

using ControlTable::Kind;

// The first number is the right asked of getUserRight(); the other two are AuswahlTypNr values
// that select the rows of each list.
constexpr int kChkRightLoans = 24;
constexpr int kRestCategory = 700;
constexpr int kMuseumCategory = 800;

// The constructor fetches controls by these names, so a rename has to be made in both places.
const ControlTable::Control kChkRestKatControls[] = {
    {"lblAusgabe", "", Kind::Label, 360, 240, 3255, 195, ""},
    {"lvRestList", "", Kind::List, 360, 720, 3255, 3135, ""},
    // The insurance box ends where the owner box begins (designed 15 twips
    // into it).
    {"chkVersW", "", Kind::Check, 360, 4080, 1920, 255, "Versicherungswert"},
    {"chkEigentuemer", "", Kind::Check, 2280, 4080, 1215, 255, "Eigentümer"},
    {"btnAuswahl(0)", "", Kind::Button, 360, 4440, 615, 375, "Alle"},
    {"btnAuswahl(1)", "", Kind::Button, 1080, 4440, 615, 375, "Keine"},
    {"Command1", "", Kind::Button, 2145, 4440, 1455, 375, "Wählen"},
};

QString choiceFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmChkRestKat::frmChkRestKat(int mode) : m_mode(mode)
{
    setObjectName(QStringLiteral("frmChkRestKat"));
    setWindowTitle(QStringLiteral("Kategorien"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(4080, 5070));
    ControlTable::Controls c;
    ControlTable::build(this, kChkRestKatControls, c);
    lvRestList = ControlTable::get<ListView>(c, QStringLiteral("lvRestList"));
    chkVersW = ControlTable::get<QCheckBox>(c, QStringLiteral("chkVersW"));
    chkEigentuemer = ControlTable::get<QCheckBox>(c, QStringLiteral("chkEigentuemer"));
    Twips::fitCaptions(this);
    // Index 0 ("Alle") ticks everything, index 1 ("Keine") clears everything.
    for (int i = 0; i < 2; ++i)
        connect(ControlTable::get<QPushButton>(c, ControlTable::arrayName("btnAuswahl", i)),
                &QPushButton::clicked, this, [this, i] { setAll(i == 0); });
    // The result is built before accept(), while the dialog still holds the ticks. Leaving through
    // the close box skips this handler, so m_result keeps its initial value and the caller can
    // tell it from a confirmed empty choice, which still contains semicolons.
    connect(ControlTable::get<QPushButton>(c, QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] {
                if (m_mode == 1)
                    m_result = getRestChoice(rows(), chkVersW->isChecked(),
                                             chkEigentuemer->isChecked());
                else if (m_mode == 2)
                    m_result = getMusObjChoice(rows());
                accept();
            });
}

QString frmChkRestKat::getList()
{
    frmChkRestKat dialog(1);
    dialog.fillList();
    // Without the right the two boxes are hidden, but their states still go into the result, so
    // the string has the same three parts for every user.
    const bool loans = Module1::getUserRight(kChkRightLoans);
    dialog.chkVersW->setVisible(loans);
    dialog.chkEigentuemer->setVisible(loans);
    DialogService::instance().exec(&dialog);
    return dialog.m_result;
}

QString frmChkRestKat::getMusObjList()
{
    frmChkRestKat dialog(2);
    dialog.fillMusObjList();
    DialogService::instance().exec(&dialog);
    return dialog.m_result;
}

// Fills the list with one category's entries in Sortierung order. The header rows follow the order
// of the selected columns: the text in column 0 and AuswahlID in column 1, where rows() looks for
// it. Changing the column order here would break the ids in the result.
void frmChkRestKat::fill(qint32 category)
{
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("Bezeichnung"));
    headers.at(0, 1) = FieldValue(10000);
    headers.at(1, 0) = FieldValue(QStringLiteral("AuswahlID"));
    headers.at(1, 1) = FieldValue(1);
    Navigation::fillListWithRsOH(
        Navigation::executeSQL(QStringLiteral("SELECT AuswahlKategorie, AuswahlID FROM tbAuswahl "
                                              "WHERE (AuswahlTypNr = ?) ORDER BY Sortierung"),
                               {category}),
        lvRestList, headers, 0, QString(), false, false, false, 0, true, true);
}

void frmChkRestKat::fillList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillList()"));
    scope.step([&] { fill(kRestCategory); });
    // Must come after the fill, as it only reaches items already in the list.
    checkEntries(true);
}

void frmChkRestKat::fillMusObjList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillMusObjList()"));
    scope.step([&] { fill(kMuseumCategory); });
    // These sections have no AuswahlID. The id 0 marks them, so that getMusObjChoice() reports
    // them as flags and not as ids. Their order here matters, because the flags carry no names.
    for (const char *section : {"Objektbeschreibung", "Zustand", "Weitere Maßnahmen",
                                "Versicherungswert"}) {
        QTreeWidgetItem *item = lvRestList->addItem(QString::fromUtf8(section));
        item->setText(1, QStringLiteral("0"));
    }
    chkEigentuemer->setVisible(false);
    chkVersW->setVisible(false);
    checkEntries(true);
}

void frmChkRestKat::checkEntries(bool on)
{
    for (int i = 0; i < lvRestList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvRestList->topLevelItem(i);
        // Without this flag the user could not toggle the box, even though a check state is set.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

// Ticking all switches the two extra boxes on only for a user with the right, so nobody gets flags
// set through boxes they cannot see. Clearing always switches them off.
void frmChkRestKat::setAll(bool on)
{
    checkEntries(on);
    const bool switches = on && Module1::getUserRight(kChkRightLoans);
    chkVersW->setChecked(switches);
    chkEigentuemer->setChecked(switches);
}

// Copies the list into plain rows, which lets the two static choice functions work without any
// widget.
QList<frmChkRestKat::Row> frmChkRestKat::rows() const
{
    QList<Row> out;
    for (int i = 0; i < lvRestList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvRestList->topLevelItem(i);
        out.append({item->text(1).trimmed(), item->checkState(0) == Qt::Checked});
    }
    return out;
}

// Joins the ticked ids, then adds the two flags. With 12 and 15 ticked, 13 not, versW on and
// eigentuemer off, the result is "12, 15;1;0"; with nothing ticked and both off it is ";0;0".
QString frmChkRestKat::getRestChoice(const QList<Row> &rows, bool versW, bool eigentuemer)
{
    QStringList ids;
    for (const Row &r : rows)
        if (r.checked)
            ids.append(r.id);
    return ids.join(QStringLiteral(", ")) + QLatin1Char(';') + choiceFlag(versW) + QLatin1Char(';') +
           choiceFlag(eigentuemer);
}

// Ids other than 0 are listed only when ticked, but a row with id 0 yields a flag either way, so
// each flag keeps its place. With 12 ticked and the second of four sections cleared, the result is
// "12;1;0;1;1".
QString frmChkRestKat::getMusObjChoice(const QList<Row> &rows)
{
    QStringList ids, flags;
    for (const Row &r : rows) {
        // toLongLong() also gives 0 for an empty or non-numeric id, so such a row counts as a flag
        // too.
        if (r.id.toLongLong() != 0) {
            if (r.checked)
                ids.append(r.id);
        } else {
            flags.append(choiceFlag(r.checked));
        }
    }
    return ids.join(QStringLiteral(", ")) + QLatin1Char(';') + flags.join(QLatin1Char(';'));
}

#include "moc_frmChkRestKat.cpp"
