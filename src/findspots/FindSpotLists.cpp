/*
 * Runs the linked choice lists of a find spot, where a choice in one list narrows the list
 * directly below it, and keeps the labels beside them in step. Mouse choices, edits and choose()
 * all end in changeOrClick(), which updates the label, refills the list below and tells the owner.
 * Key presses take another way: eventFilter() passes them to the type-ahead with the list's
 * signals blocked, compares the state before and after, and lets afterTypeAhead() do the
 * follow-up. Refills block signals too, so filling a list never counts as a choice. hasChoice()
 * decides throughout whether a list's text is a real entry.
 */
#include "FindSpotLists.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// A sheet name wider than its label keeps this many characters before "...".
constexpr int kFittedChars = 14;

// One value of a lookup row by id: "" for no row, a Null or a failed query
// (the query reports its own failure).
QString fspLookupText(const QString &sql, qint32 id)
{
    Recordset rs = Navigation::executeSQL(sql, QVariantList{id});
    if (!rs.isOpen() || rs.isEOF())
        return QString();
    const FieldValue v = rs.field(0);
    return v.isNull() ? QString() : v.toString();
}

// A sheet without a row or a name shows as "-", which keeps it apart from the empty label of a
// list without a choice.
QString fspSheetName(const QString &sql, qint32 id)
{
    const QString name = fspLookupText(sql, id);
    return name.isEmpty() ? QStringLiteral("-") : name;
}

} // namespace

// ------------------------------------------------------------------ lookups

namespace FindSpotLookups {

// Codes above 32767 come back negative, and updateLabel() undoes this with its cast to quint16:
// 61472 is returned as -4064 and becomes 61472 again. 0 stands for no character.
qint16 getSignatChar(qint32 SigID)
{
    const QString nr = fspLookupText(
        QStringLiteral("SELECT asciizeichennr FROM tbSignaturen WHERE SigID = ?"), SigID);
    return nr.isEmpty() ? qint16(0) : qint16(nr.toInt());
}

QString getTK25Name(qint32 ID)
{
    return fspSheetName(QStringLiteral("SELECT Bezeichnung FROM tbTK25 WHERE ID = ?"), ID);
}

QString getDGK5Name(qint32 ID)
{
    return fspSheetName(QStringLiteral("SELECT Bezeichnung FROM tbDGK5 WHERE ID = ?"), ID);
}

} // namespace FindSpotLookups

// ------------------------------------------------------------------ statements

QString FindSpotLists::regBezSql()
{
    // Like the other list statements, this one selects the id first and the shown text second;
    // fill() treats all results alike, so that order must hold.
    return QStringLiteral("SELECT RegBezID, RegBez FROM tbRegBez ORDER BY RegBez;");
}

// The form for a chosen parent has one "?", the other none. The caller must derive the binds from
// the same flag, as fillKreis() does.
QString FindSpotLists::kreisSql(bool parentChosen)
{
    return parentChosen ? QStringLiteral("SELECT LandkreisID, Landkreis FROM TbLandKreis "
                                         "WHERE RegBezID = ? ORDER BY Landkreis;")
                        : QStringLiteral("SELECT LandkreisID, Landkreis FROM TbLandKreis "
                                         "ORDER BY Landkreis;");
}

QString FindSpotLists::gemeindeSql(bool parentChosen)
{
    return parentChosen ? QStringLiteral("SELECT GemeindeID, Gemeinde FROM tbGemeinde "
                                         "WHERE LandkreisID = ? ORDER BY Gemeinde;")
                        : QStringLiteral("SELECT GemeindeID, Gemeinde FROM tbGemeinde "
                                         "ORDER BY Gemeinde;");
}

QString FindSpotLists::gemarkungSql(bool parentChosen)
{
    return parentChosen ? QStringLiteral("SELECT GemarkungID, Gemarkung FROM tbGemarkung "
                                         "WHERE GemeindeID = ? ORDER BY Gemarkung;")
                        : QStringLiteral("SELECT GemarkungID, Gemarkung FROM tbGemarkung "
                                         "ORDER BY Gemarkung;");
}

QString FindSpotLists::tk25Sql()
{
    return QStringLiteral("SELECT ID, Blattnr FROM tbTK25 ORDER BY Blattnr;");
}

QString FindSpotLists::dgk5Sql(bool parentChosen)
{
    // For a TK25 rectangle from 100 to 200 across and 300 to 400 up, a sheet starting at 200 and
    // 400 is still offered below, because BETWEEN includes both ends.
    if (!parentChosen)
        return QStringLiteral("SELECT ID, Tk25 & '/' & DGK5 FROM tbDGK5 ORDER BY Tk25, DGK5;");
    // A DGK5 sheet belongs to the TK25 sheet when one of its corners lies in
    // the TK25 rectangle, borders included; its own Tk25 number is not asked,
    // so sheets of a neighbour that touch the border are offered too.
    return QStringLiteral(
        "SELECT tbDGK5.ID, Tk25 & '/' & DGK5 FROM tbDGK5, tbTK25 WHERE BlattNr = ?"
        " AND ((tbDGK5.Rechtsvon BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis"
        " AND tbDGK5.Hochvon BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis) "
        " OR (tbDGK5.Rechtsvon BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis"
        " AND tbDGK5.HochBis BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis) "
        " OR (tbDGK5.RechtsBis BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis"
        " AND tbDGK5.Hochvon BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis) "
        " OR (tbDGK5.RechtsBis BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis"
        " AND tbDGK5.HochBis BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis)  ) "
        "ORDER BY Tk25, DGK5;");
}

QString FindSpotLists::fstObjSql()
{
    return QStringLiteral("SELECT SigID, Denkmaltyp FROM tbSignaturen WHERE Gruppe = 0 "
                          "ORDER BY AsciizeichenNr;");
}

// ------------------------------------------------------------------ set-up

FindSpotLists::FindSpotLists(const Combos &combos, const QString &errorSource, QObject *parent)
    : QObject(parent), m_errorSource(errorSource)
{
    // The order must follow the List enum, because combo() uses the enum value as the index.
    m_combos = {combos.CBRegBez, combos.CBKreis, combos.CBGemeinde, combos.CBGemarkung,
                combos.CBTK25,   combos.CBDGK5,  combos.CBObject};
    for (int i = 0; i < ListCount; ++i) {
        // A window may leave a list out by passing null; combo() then returns null and the methods
        // skip that list.
        QComboBox *cb = m_combos[size_t(i)];
        if (!cb)
            continue;
        const List which = List(i);
        cb->setEditable(true);
        // Enter only chooses an entry; the typed text never becomes one.
        cb->setInsertPolicy(QComboBox::NoInsert);
        AutoCompleteComboBoxModule::attachTypeAhead(cb);
        // Installed after the type-ahead, so it sees every key first and can
        // hand it on with the list's signals blocked.
        cb->installEventFilter(this);
        if (QLineEdit *edit = cb->lineEdit()) {
            edit->installEventFilter(this);
            // textEdited fires for the user's edits only, not for text set by code, so refills and
            // choose() do not come through here.
            connect(edit, &QLineEdit::textEdited, this, [this, which] { changeOrClick(which); });
        }
        if (QAbstractItemView *view = cb->view())
            view->installEventFilter(this);
        // activated also fires only for the user, even when the same entry is picked again;
        // choose() therefore calls changeOrClick() itself.
        connect(cb, &QComboBox::activated, this, [this, which] { changeOrClick(which); });
    }
}

void FindSpotLists::setLabels(QLabel *lblTK25, QLabel *lblDGK5, QLabel *lblSig)
{
    // Any label may be null; the label methods then do nothing.
    m_lblTK25 = lblTK25;
    m_lblDGK5 = lblDGK5;
    m_lblSig = lblSig;
}

void FindSpotLists::setMarkChanged(std::function<void()> markChanged)
{
    m_markChanged = std::move(markChanged);
}

QComboBox *FindSpotLists::combo(List which) const
{
    // ListCount, the answer of listOf() for a foreign object, gives null here as well.
    return which >= 0 && which < ListCount ? m_combos[size_t(which)].data() : nullptr;
}

// ------------------------------------------------------------------ fillers

void FindSpotLists::fill(List which, const QString &procName, const QString &sql,
                         const QVariantList &binds)
{
    // The unit fillers are the window's own; the sheet and type fillers are
    // called from outside too.
    const bool isPublic = which == TK25 || which == DGK5 || which == Object;
    ErrPtnr::Scope scope(
        m_errorSource, (isPublic ? QStringLiteral("Public Sub ") : QStringLiteral("Private Sub ")) +
                           procName + QStringLiteral("()"));
    scope.step([&] {
        QComboBox *cb = combo(which);
        if (!cb)
            return;
        // Clearing and filling would otherwise send index changes to whoever listens to the list.
        QSignalBlocker block(cb);
        Navigation::fillComboWithRs(Navigation::executeSQL(sql, binds), cb, 1, false, true, false);
        AutoCompleteComboBoxModule::emptyChoice(cb);
    });
}

void FindSpotLists::fillAll()
{
    // Each parent comes before its child, since the child's filler reads the parent's choice to
    // pick its statement.
    fillFSTObj();
    fillTK25();
    fillDGK5();
    fillRegBez();
    fillKreis();
    fillGemeinde();
    fillGemarkung();
}

void FindSpotLists::fillRegBez()
{
    fill(RegBez, QStringLiteral("fillRegBez"), regBezSql(), {});
}

void FindSpotLists::fillKreis()
{
    const bool chosen = hasChoice(RegBez);
    fill(Kreis, QStringLiteral("fillKreis"), kreisSql(chosen),
         chosen ? QVariantList{chosenId(RegBez)} : QVariantList{});
}

void FindSpotLists::fillGemeinde()
{
    const bool chosen = hasChoice(Kreis);
    fill(Gemeinde, QStringLiteral("fillGemeinde"), gemeindeSql(chosen),
         chosen ? QVariantList{chosenId(Kreis)} : QVariantList{});
}

void FindSpotLists::fillGemarkung()
{
    const bool chosen = hasChoice(Gemeinde);
    fill(Gemarkung, QStringLiteral("fillGemarkung"), gemarkungSql(chosen),
         chosen ? QVariantList{chosenId(Gemeinde)} : QVariantList{});
}

void FindSpotLists::fillTK25()
{
    // The refill drops the choice, so the sheet name and its tooltip must go with it.
    setLabelText(m_lblTK25, QString());
    fill(TK25, QStringLiteral("fillTK25"), tk25Sql(), {});
}

void FindSpotLists::fillDGK5()
{
    setLabelText(m_lblDGK5, QString());
    // An entry "3815" binds the number 3815 rather than the entry's id, because dgk5Sql() compares
    // with BlattNr.
    const bool chosen = hasChoice(TK25);
    // The query names the TK25 sheet by its number, the text of the entry.
    fill(DGK5, QStringLiteral("fillDGK5"), dgk5Sql(chosen),
         chosen ? QVariantList{combo(TK25)->currentText().trimmed().toLongLong()} : QVariantList{});
}

void FindSpotLists::fillFSTObj()
{
    fill(Object, QStringLiteral("fillFSTObj"), fstObjSql(), {});
}

// ------------------------------------------------------------------ choices

bool FindSpotLists::hasChoice(List which) const
{
    const QComboBox *cb = combo(which);
    if (!cb)
        return false;
    // Typing in an editable combo box leaves the index alone: with "3815" chosen and cut to "381",
    // the index still points to "3815" but the texts differ, so there is no choice.
    const int i = cb->currentIndex();
    const QString text = cb->currentText();
    // A text edited away from the entry is no choice, whatever the index says.
    return !text.isEmpty() && i >= 0 && cb->itemText(i) == text;
}

qint32 FindSpotLists::chosenId(List which) const
{
    // 0 means no choice.
    return hasChoice(which) ? Navigation::getComboItemData(combo(which)) : 0;
}

// Chooses the entry with this id, or none if the list lacks it, and then acts as if the user had
// chosen it, markChanged included. Choose parents before children: choosing a RegBez refills Kreis
// and would drop a Kreis chosen earlier.
void FindSpotLists::choose(List which, qint32 id)
{
    QComboBox *cb = combo(which);
    if (!cb)
        return;
    {
        QSignalBlocker block(cb);
        AutoCompleteComboBoxModule::SetListIndexByItemData(cb, id);
        if (cb->currentIndex() < 0)
            AutoCompleteComboBoxModule::emptyChoice(cb);
    }
    changeOrClick(which);
}

// ------------------------------------------------------------------ handlers

void FindSpotLists::refillBelow(List which)
{
    // Goes down one level only. The refilled list is emptied with its signals blocked, so nothing
    // runs on to the lists further below.
    switch (which) {
    case RegBez:
        fillKreis();
        break;
    case Kreis:
        fillGemeinde();
        break;
    case Gemeinde:
        fillGemarkung();
        break;
    case TK25:
        fillDGK5();
        break;
    default:
        break;
    }
}

// A real entry sets the label, and an empty text clears it. For a text that is no entry, keyForm
// decides: true clears the label, false keeps it.
void FindSpotLists::updateLabel(List which, bool keyForm)
{
    QLabel *label = which == TK25     ? m_lblTK25.data()
                    : which == DGK5   ? m_lblDGK5.data()
                    : which == Object ? m_lblSig.data()
                                      : nullptr;
    if (!label)
        return;
    const bool chosen = hasChoice(which);
    // The sign is a single character, so it bypasses setLabelText() and is neither shortened nor
    // given a tooltip.
    if (which == Object) {
        label->setText(
            chosen
                ? QString(QChar(ushort(quint16(FindSpotLookups::getSignatChar(chosenId(Object))))))
                : QString());
        return;
    }
    if (chosen) {
        const qint32 id = chosenId(which);
        setLabelText(label, which == TK25 ? FindSpotLookups::getTK25Name(id)
                                          : FindSpotLookups::getDGK5Name(id));
    } else if (keyForm || combo(which)->currentText().isEmpty()) {
        setLabelText(label, QString());
    }
    // A text that is no entry leaves the label as it was.
}

void FindSpotLists::changeOrClick(List which)
{
    QComboBox *cb = combo(which);
    if (!cb)
        return;
    updateLabel(which, false);
    cb->setToolTip(cb->currentText());
    refillBelow(which);
    // The owner is told last, so its callback sees the new label and the refilled list.
    if (m_markChanged)
        m_markChanged();
}

void FindSpotLists::afterTypeAhead(List which, bool choiceChanged)
{
    // The label is refreshed even when the key changed nothing.
    updateLabel(which, true);
    // A key that left the choice as it was keeps the lower choices too.
    if (!choiceChanged)
        return;
    refillBelow(which);
    if (m_markChanged)
        m_markChanged();
}

FindSpotLists::List FindSpotLists::listOf(const QObject *watched) const
{
    for (int i = 0; i < ListCount; ++i) {
        const QComboBox *cb = m_combos[size_t(i)];
        // Keys can arrive at the combo box, its edit field or its popup view; all three count as
        // the same list.
        if (cb && (watched == cb || watched == cb->lineEdit() || watched == cb->view()))
            return List(i);
    }
    return ListCount;
}

bool FindSpotLists::eventFilter(QObject *watched, QEvent *event)
{
    // The event sent again below passes through this filter once more; m_forwarding lets it
    // through to the type-ahead and prevents endless recursion.
    if (event->type() != QEvent::KeyPress || m_forwarding)
        return false;
    const List which = listOf(watched);
    QComboBox *cb = combo(which);
    // A list with the "locked" property gets no type-ahead handling from here.
    if (!cb || cb->property("locked").toBool())
        return false;
    const int code = AutoCompleteComboBoxModule::keyAsciiOf(static_cast<QKeyEvent *>(event));
    if (code < 0)
        return false;
    // With the signals blocked, comparing index and text before and after is the only way to
    // notice a new choice.
    const int indexBefore = cb->currentIndex();
    const QString textBefore = cb->currentText();
    {
        // The type-ahead's own choice is no Change and no Click of the list.
        QSignalBlocker block(cb);
        m_forwarding = true;
        // sendEvent() returns only after the key was handled, so the new state can be read right
        // away.
        QCoreApplication::sendEvent(watched, event);
        m_forwarding = false;
    }
    const bool textChanged = cb->currentText() != textBefore;
    // Backspace cuts the text as an edit would.
    if (code == 8 && textChanged)
        changeOrClick(which);
    // Runs after Backspace too: if "381" is no entry, changeOrClick() keeps the old sheet name and
    // this call clears it.
    afterTypeAhead(which, textChanged || cb->currentIndex() != indexBefore);
    // The key has already been delivered above; returning false would deliver it a second time.
    return true;
}

// ------------------------------------------------------------------ labels

void FindSpotLists::setLabelText(QLabel *label, const QString &text)
{
    if (!label)
        return;
    label->setText(text);
    fitLabelCaption(label);
}

void FindSpotLists::fitLabelCaption(QLabel *label)
{
    if (!label)
        return;
    const QString caption = label->text();
    // A caption that is already shortened is left alone, otherwise its short form would replace
    // the full name in the tooltip.
    if (caption.contains(QLatin1String("...")))
        return;
    const int width = label->width();
    // Margin and frame count on both sides: a margin of 2 and a frame of 1 add 6 pixels to the
    // text width.
    const int needed = label->fontMetrics().horizontalAdvance(caption) +
                       2 * (label->margin() + label->frameWidth());
    if (needed <= width) {
        // A tooltip of an earlier, longer name must not stay with a short one.
        label->setToolTip(QString());
        return;
    }
    // The tooltip takes the full name before the text is cut: a name of 20 characters shows its
    // first 14 and "...", 17 in all.
    label->setToolTip(caption);
    label->setText(caption.left(kFittedChars) + QStringLiteral("..."));
}

#include "moc_FindSpotLists.cpp"
