/*
 * Provides the common parts of the master-data editing dialogs: widget factories, the check boxes
 * for period and material, the questions before deleting and sorting, and the import of names from
 * a text file. The boxes work on the entry in m_flagAuswahlID. Showing an entry's flags sets it, a
 * click on a box writes to that entry, and 0 means that clicks write nothing. The frames must be
 * built before a method reads or sets their boxes. Database and file work that may fail runs as
 * steps of an ErrPtnr::Scope, and callers look at the step's result or at left() before going on.
 */
#include "StammEditor.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_auswahlusage.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"
#include "core_ui/cFileOpenSave.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// A check box whose caption wraps onto a second line inside its height:
// the period captions are wider than the frame of the right column.
class WrapCheckBox : public QCheckBox
{
public:
    WrapCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
    {
        // QCheckBox has no such property of its own, so this only marks the widget; the wrapping
        // itself is done in paintEvent.
        setProperty("wordWrap", true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString text = opt.text;
        // The style draws the box without its caption, which is then drawn separately with word
        // wrap. If the text stayed in the option, it would appear twice.
        opt.text.clear();
        p.drawControl(QStyle::CE_CheckBox, opt);
        const QRect area = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
        p.drawItemText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, palette(),
                       isEnabled(), text, QPalette::WindowText);
    }
};

} // namespace

// Builds the object name of a control array's element: "chkZeit" and 2 give "chkZeit(2)".
QString arrayName(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

StammEditor::StammEditor(const QString &name, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    setModal(true);
    // The entry points set no caption: a single blank.
    setWindowTitle(QStringLiteral(" "));
}

QPushButton *StammEditor::button(QWidget *parent, const QString &name, const QString &caption,
                                 const QRect &rect)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a text field would then
    // click one of them.
    b->setAutoDefault(false);
    return b;
}

QLabel *StammEditor::label(QWidget *parent, const QString &name, const QString &caption,
                           const QRect &rect)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    return l;
}

QGroupBox *StammEditor::frame(QWidget *parent, const QString &name, const QString &caption,
                              const QRect &rect)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    f->setGeometry(rect);
    return f;
}

DataCombo *StammEditor::list(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *c = new DataCombo(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // Typed text does not become a row when Enter is pressed. It stays in the edit field, where
    // newEntry reads it, and the rows come from bindRows.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(rect);
    return c;
}

void StammEditor::buildFlagFrames(const QRect &zeitRect, const QRect &materialRect)
{
    frameMaterialzuordnung = frame(this, QStringLiteral("frameMaterialzuordnung"),
                                   QStringLiteral("Materialzuordnung"), materialRect);
    const char *materials[] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};
    // The index is more than the position on screen: it is also handed to writeMaterialFlag and
    // used for MaterialFlags. Changing the order of the captions would therefore attach them to
    // other stored flags.
    for (int i = 0; i < 6; ++i) {
        chkFormMaterial[i] = new QCheckBox(QString::fromUtf8(materials[i]), frameMaterialzuordnung);
        chkFormMaterial[i]->setObjectName(arrayName("chkFormMaterial", i));
        chkFormMaterial[i]->setGeometry(Twips::rect(120, 360 + i * 420, 1665, 285));
        // Written only when the user clicks: boxes set by the program write
        // nothing.
        connect(chkFormMaterial[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            // The table is asked for at the time of the click, since the boxes are built once and
            // serve whichever entry is shown.
            const StammRecords::MaterialTable table = clickedMaterialTable();
            if (m_flagAuswahlID == 0 || table == StammRecords::MaterialTable::None)
                return;
            const qint32 id = m_flagAuswahlID;
            ErrPtnr::Scope scope(this,
                                 QStringLiteral("Sub chkFormMaterial_MouseUp(Index As Integer)"));
            // Writes just the flag of the clicked box, unlike the period boxes below, which are
            // written together.
            scope.step([&] { StammRecords::writeMaterialFlag(table, id, i, checked); });
        });
    }
    frameZeit = frame(this, QStringLiteral("frameZeit"), QStringLiteral("Zeitstellung"), zeitRect);
    const char *periods[] = {"Vor- und Frühgeschichtlich", "Mittelalterlich", "Neuzeitlich"};
    for (int i = 0; i < 3; ++i) {
        chkZeit[i] = new WrapCheckBox(QString::fromUtf8(periods[i]), frameZeit);
        chkZeit[i]->setObjectName(arrayName("chkZeit", i));
        chkZeit[i]->setGeometry(Twips::rect(15, 360 + i * 600, 1890, 495));
        connect(chkZeit[i], &QCheckBox::clicked, this, [this] {
            if (m_flagAuswahlID == 0)
                return;
            const qint32 id = m_flagAuswahlID;
            ErrPtnr::Scope scope(this, QStringLiteral("Sub chkZeit_MouseUp(Index As Integer)"));
            // All three flags are written from the boxes as they stand, so the boxes must already
            // show this entry's flags; otherwise a click on one would overwrite the other two.
            scope.step([&] { StammRecords::writePeriodFlags(id, periodBoxes()); });
        });
    }
}

void StammEditor::buildRenameFrame(const QRect &rect)
{
    // The controls below are children of this frame, so their positions count from its corner and
    // not from the dialog's.
    FrameAendern = frame(this, QStringLiteral("FrameAendern"), QString(), rect);
    Label4 = label(FrameAendern, QStringLiteral("Label4"), QStringLiteral("ändern in"),
                   Twips::rect(240, 240, 1200, 255));
    Label4->setStyleSheet(QStringLiteral("color: red;"));
    txtAendern = new QLineEdit(FrameAendern);
    txtAendern->setObjectName(QStringLiteral("txtAendern"));
    txtAendern->setGeometry(Twips::rect(705, 495, 3615, 315));
    btnOkAendern = button(FrameAendern, QStringLiteral("btnOkAendern"), QStringLiteral("OK"),
                          Twips::rect(4500, 495, 735, 315));
    btnAbbrechenAendern = button(FrameAendern, QStringLiteral("btnAbbrechenAendern"),
                                 QStringLiteral("abbrechen"), Twips::rect(5310, 495, 1095, 315));
}

StammRecords::PeriodFlags StammEditor::periodBoxes() const
{
    StammRecords::PeriodFlags p{};
    // Only a fully checked box counts as 1; a partially checked one gives 0.
    for (int i = 0; i < 3; ++i)
        p[size_t(i)] = chkZeit[i]->checkState() == Qt::Checked ? 1 : 0;
    return p;
}

StammRecords::MaterialFlags StammEditor::materialBoxes() const
{
    StammRecords::MaterialFlags m{};
    for (int i = 0; i < 6; ++i)
        m[size_t(i)] = chkFormMaterial[i]->isChecked() ? 1 : 0;
    return m;
}

void StammEditor::setMaterialChecks(bool checked)
{
    // setChecked does not emit clicked, so nothing is written to the database here. The new state
    // is stored only if newEntry and takeMaterials pick it up.
    for (QCheckBox *b : chkFormMaterial)
        b->setChecked(checked);
}

void StammEditor::showPeriodFlags(qint32 auswahlID)
{
    m_flagAuswahlID = auswahlID;
    const std::optional<StammRecords::PeriodFlags> p = StammRecords::periodFlags(auswahlID);
    // Without a stored record all three boxes are cleared, so no ticks of the previously shown
    // entry remain.
    for (int i = 0; i < 3; ++i)
        chkZeit[i]->setChecked(p && (*p)[size_t(i)] == 1);
}

void StammEditor::showMaterialFlags(StammRecords::MaterialTable table, qint32 auswahlID)
{
    // Set before the test for None: an entry without a material table still needs its ID for the
    // period boxes. The material boxes then keep their previous ticks.
    m_flagAuswahlID = auswahlID;
    if (table == StammRecords::MaterialTable::None)
        return;
    const StammRecords::MaterialFlags m = StammRecords::materialFlags(table, auswahlID);
    for (int i = 0; i < 6; ++i)
        chkFormMaterial[i]->setChecked(m[size_t(i)] == 1);
}

void StammEditor::setMaterialCaptionRed(bool red)
{
    // The selector names the frame and its title, so the captions of the boxes inside keep their
    // colour. Black is set explicitly when the red is taken back.
    frameMaterialzuordnung->setStyleSheet(
        red ? QStringLiteral("QGroupBox#frameMaterialzuordnung::title { color: rgb(255, 0, 0); }")
            : QStringLiteral("QGroupBox#frameMaterialzuordnung::title { color: rgb(0, 0, 0); }"));
}

void StammEditor::execUnder(const QString &heading)
{
    // The heading label must have been created by now, and it is filled before the dialog opens.
    lblName->setText(heading);
    DialogService::instance().exec(this);
}

void StammEditor::resetFlagAuswahlID(DataCombo *list)
{
    // Only a change in the list that has the focus detaches the boxes from their entry. A change
    // the program makes in another list leaves the ID alone, so clicks still reach the entry
    // shown.
    if (hasFocus(list))
        m_flagAuswahlID = 0;
}

StammRecords::NewEntry StammEditor::newEntry(const DataCombo *list, qint32 type, qint32 parentID,
                                             qint32 position) const
{
    // Takes the text as typed, without trimming it or testing for an empty one; isEmptyText is
    // there for that test. The material fields keep their defaults unless takeMaterials fills them
    // afterwards.
    StammRecords::NewEntry e;
    e.text = list->text();
    e.category = type;
    e.parentID = parentID;
    e.position = position;
    e.periods = periodBoxes();
    return e;
}

void StammEditor::takeMaterials(StammRecords::NewEntry &e, StammRecords::MaterialTable table) const
{
    // Taking the materials also asks for an existing entry with the same text to be reused, so the
    // two settings go together.
    e.reuseSameText = true;
    e.material = table;
    e.materials = materialBoxes();
}

bool StammEditor::hasFocus(const DataCombo *combo) const
{
    const QWidget *f = focusWidget();
    // Accepts the combo itself or a direct child of it, such as its edit field. Without a focus
    // widget the answer is false.
    return f && (f == combo || f->parentWidget() == combo);
}

bool StammEditor::isEmptyText(const QString &text)
{
    return Navigation::isEmptyValue(FieldValue(text));
}

void StammEditor::fehlendeEingabe()
{
    DialogService::msgBox(QString::fromUtf8("Um einen neuen Begriff einzugeben,\r\n"
                                            "geben Sie ihn erst in das Feld ein\r\n"
                                            "und drücken dann erst auf \"anlegen\"."),
                          MsgStyle::OKOnly | MsgStyle::Exclamation,
                          QStringLiteral("Fehlende Eingabe"));
}

// Goes through the obstacles in a fixed order: sub-entries, nothing chosen, entry in use, and
// finally the question to the user. Nothing is deleted here; only Confirmed entitles the caller to
// do so. Refused means that an obstacle or an error stopped it, Declined that nothing was chosen
// or the user did not answer Yes.
StammEditor::DeleteAnswer StammEditor::askDeletion(const QString &noun, bool testSubEntries,
                                                   qint32 id, qint32 usageKind,
                                                   const QString &inUseHint)
{
    const QString br = QStringLiteral("\r\n");
    // The article is fixed, so the noun must be one that takes "eine", as in "eine Kategorie".
    const QString intro =
        QStringLiteral("Sie beabsichtigen, eine ") + noun + QStringLiteral(" zu löschen");
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Private Sub btnLoeschenFndMat_Click(Index As Integer)"));
    bool subEntries = false;
    // A failed test has to end here, because subEntries would still be false and read as "has
    // none".
    if (!scope.step([&] { subEntries = testSubEntries && StammRecords::hasSubEntries(id); }))
        return DeleteAnswer::Refused;
    if (subEntries) {
        DialogService::msgBox(intro + QStringLiteral(", die noch Unterkategorien hat.") + br +
                                  QStringLiteral("Löschen Sie bitte diese zuerst."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation,
                              QStringLiteral("Löschen nicht möglich"));
        return DeleteAnswer::Refused;
    }
    if (id == 0) {
        DialogService::msgBox(QStringLiteral("Nichts gewählt!"), MsgStyle::OKOnly);
        return DeleteAnswer::Declined;
    }
    // A failed usage test counts as "in use".
    bool inUse = true;
    scope.step([&] { inUse = Module1::IstAuswahlInVerwendung(usageKind, id); });
    if (inUse) {
        // If the error has already left the scope, the message about an entry in use is omitted,
        // but the deletion is refused all the same.
        if (!scope.left())
            DialogService::msgBox(intro + QStringLiteral(", die noch in Verwendung ist.") +
                                      (inUseHint.isEmpty() ? QString() : br + inUseHint),
                                  MsgStyle::OKOnly | MsgStyle::Critical,
                                  QStringLiteral("Löschen nicht möglich!"));
        return DeleteAnswer::Refused;
    }
    return DialogService::msgBox(intro + QStringLiteral(".") + br +
                                     QStringLiteral("Sind Sie sicher?"),
                                 MsgStyle::YesNo | MsgStyle::Question,
                                 QStringLiteral("Löschen bestätigen")) == MsgResult::Yes
               ? DeleteAnswer::Confirmed
               : DeleteAnswer::Declined;
}

bool StammEditor::confirmNewSort()
{
    return DialogService::msgBox(QString::fromUtf8("Durch die alphabetische Sortierung wird Ihre "
                                                   "individuelle Sortierung aufgehoben.\r\n"
                                                   "Möchten Sie das?"),
                                 MsgStyle::YesNo | MsgStyle::Exclamation,
                                 QStringLiteral("neue Sortierung")) == MsgResult::Yes;
}

void StammEditor::setRenameControlsEnabled(bool enabled)
{
    // The casts give the list one common element type; without them the mixed pointer types would
    // not compile. The controls are switched one by one because a control that was disabled itself
    // stays disabled when its frame is enabled again.
    for (QWidget *w :
         {static_cast<QWidget *>(btnOkAendern), static_cast<QWidget *>(btnAbbrechenAendern),
          static_cast<QWidget *>(Label4), static_cast<QWidget *>(txtAendern)})
        w->setEnabled(enabled);
    FrameAendern->setEnabled(enabled);
}

void StammEditor::bindRows(DataCombo *list, const QString &sql)
{
    Recordset rs = Navigation::executeSQL(sql);
    // The text is emptied even if the query gave no open recordset; the rows are replaced only
    // when it did. The query has to deliver both AuswahlKategorie and AuswahlID.
    list->setText(QString());
    if (rs.isOpen())
        list->setRowSource(rs, QStringLiteral("AuswahlKategorie"), QStringLiteral("AuswahlID"));
}

qint32 StammEditor::firstValue(const QString &sql)
{
    Recordset rs = Navigation::executeSQL(sql);
    // A query without a result gives 0, the same value that stands for "nothing chosen" elsewhere,
    // so callers cannot tell it from a stored 0.
    if (!rs.isOpen() || rs.isEOF())
        return 0;
    return Module1::nzLong(rs.field(0));
}

qint32 StammEditor::num(const QString &id)
{
    return Module1::nzLong(FieldValue(id));
}

void StammEditor::generateFromList(const QString &path, const QList<DataCombo *> &lists,
                                   const std::function<void(const QString &)> &create,
                                   const QString &declaration)
{
    ErrPtnr::Scope scope(this, declaration);
    QStringList items;
    // The file is read before the lists are locked, so this early return has nothing to unlock.
    if (!scope.step([&] { items = readListFile(path); }))
        return;
    for (DataCombo *l : lists)
        Navigation::lockWindowRedraw(l, true);
    for (const QString &name : std::as_const(items)) {
        // Names longer than the limit are skipped without a message; one of exactly that length is
        // still created.
        if (name.size() <= StammRecords::MaxListItemLength) {
            scope.step([&] { create(name); });
            // An error that leaves the scope ends the import. It is a break and not a return, so
            // that the lists below are unlocked in this case too.
            if (scope.left())
                break;
        }
        // Keeps the window responding during a long import, for skipped names as well. User input
        // can therefore be handled between two names.
        QCoreApplication::processEvents();
    }
    for (DataCombo *l : lists)
        Navigation::lockWindowRedraw(l, false);
    update();
}

// True means that path names an existing regular file. The path is replaced as soon as the user
// confirms the dialog, even if the result is then false, so callers should use it only after true.
bool StammEditor::chooseListFile(QString &path)
{
    cFileOpenSave dlg;
    dlg.setFilter(QStringLiteral("Text (*.txt)|*.txt|"));
    dlg.setDialogTitle(QStringLiteral(
        "Liste (Bezeichnungen entweder durch Tabulator oder Absatz getrennt) laden"));
    dlg.setFilename(QString());
    dlg.setFlags(0);
    if (!dlg.FileShowSave(true))
        return false; // cancelled: ends silently
    path = dlg.Filename();
    update();
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile();
}

QStringList StammEditor::readListFile(const QString &path)
{
    QFile file(path);
    // The file may have gone or be locked since it was chosen. The exception is meant to be caught
    // by a scope step, as in generateFromList, so call this only from within one.
    if (!file.open(QIODevice::ReadOnly))
        throw SedimoError(53, QStringLiteral("Datei nicht gefunden"),
                          QStringLiteral("StammEditor"));
    return StammRecords::listFileItems(file.readAll());
}

#include "moc_StammEditor.cpp"
