/*
 * Lists the records of one group in which a chosen field is filled or left empty, and writes the
 * same selection into a report document. Search and report both start from currentRequest(), which
 * gathers the inputs, and FieldCheckStatements turns that request into SQL. A number list loaded
 * from a text file can narrow the selection; it is kept as a ready condition and dropped whenever
 * the field list is refilled, so the group has to be chosen before the list is loaded. A single
 * shared window serves all callers and deletes itself on closing.
 */
#include "search/frmFindFeld.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/NumberListFile.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/ListView.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "core_ui/cFileOpenSave.h"
#include "excavation/FindsEntry.h"
#include "reports/ReportOptions.h"
#include "reports/ReportDocument.h"
#include "reports/frmRtf.h"
#include "search/FieldCheckStatements.h"
#include "search/SearchResultList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

using FieldCheckStatements::Group;

constexpr qint16 FieldCheckFeatureDoc = 3;

// The guarded pointer turns null by itself when the window is destroyed, so showFind() then builds
// a new one instead of touching a dead object.
QPointer<frmFindFeld> &sharedFindFeld()
{
    static QPointer<frmFindFeld> w;
    return w;
}

QString ffText(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

frmFindFeld::frmFindFeld(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmFindFeld"));
    setWindowTitle(ffText("Einträge finden"));
    // The window is created without a parent in showFind(), so closing it is what frees it; the
    // inputs and the loaded number list go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    setFixedSize(Twips::size(6105, 6105));
    move(Twips::toPixels(4665), Twips::toPixels(2895));
    QFont bold = font();
    bold.setBold(true);

    auto label = [&](QWidget *parent, const char *name, const QString &text, int left, int top,
                     bool isBold) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        if (isBold)
            l->setFont(bold);
        l->move(Twips::toPixels(left), Twips::toPixels(top));
        l->adjustSize();
        return l;
    };
    auto frame = [&](const char *name, const QString &caption, const QRect &r) {
        auto *g = new QGroupBox(caption, this);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(r);
        return g;
    };
    auto combo = [&](QWidget *parent, const char *name, int left, int top) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(Twips::rect(left, top, 2400, 315));
        return c;
    };
    auto button = [&](QWidget *parent, const char *name, const QString &caption, const QRect &r) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(r);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of
        // the inputs would then press one of them.
        b->setAutoDefault(false);
        return b;
    };

    lblTitel = label(this, "lblTitel",
                     ffText("Finde Datensätze mit ausgefüllten / nicht ausgefüllten Feldern"), 195, 90,
                     true);
    FrameElemente = frame("FrameElemente", ffText("Suche"), Twips::rect(150, 480, 5850, 1635));
    btnAuswahl = button(FrameElemente, "btnAuswahl", ffText("Auswahlliste laden"),
                        Twips::rect(3330, 270, 2385, 285));
    CBLeer = combo(FrameElemente, "CBLeer", 90, 585);
    label(FrameElemente, "lblA(0)", ffText("IN"), 2655, 630, true);
    CBGruppe = combo(FrameElemente, "CBGruppe", 3330, 585);
    label(FrameElemente, "lblA(1)", ffText("FELD"), 2670, 1110, true);
    CBFeld = combo(FrameElemente, "CBFeld", 3330, 1065);
    chkSchnitt = new QCheckBox(ffText("Ergebnis mit Schnittangabe"), FrameElemente);
    chkSchnitt->setObjectName(QStringLiteral("chkSchnitt"));
    chkSchnitt->setGeometry(Twips::rect(135, 1080, 2415, 285));

    FrameBfnListe = frame("FrameBfnListe", ffText("Ergebnisliste"), Twips::rect(150, 2805, 5850, 2460));
    LVBefAnzeige = new ListView(FrameBfnListe);
    LVBefAnzeige->setObjectName(QStringLiteral("LVBefAnzeige"));
    LVBefAnzeige->setGeometry(Twips::rect(180, 270, 5520, 2055));
    LVBefAnzeige->setSelectionMode(QAbstractItemView::SingleSelection);
    SearchResultList::onHit(LVBefAnzeige, [this] { openListItem(); });

    FrameBtn = frame("FrameBtn", QString(), Twips::rect(150, 5295, 5850, 690));
    btnSuchen = button(FrameBtn, "btnSuchen", ffText("Suchen"), Twips::rect(90, 225, 855, 375));
    lblAusgabe = label(FrameBtn, "lblAusgabe", QString(), 1200, 315, false);
    btnDruck = button(FrameBtn, "btnDruck", ffText("Ausgabe"), Twips::rect(3870, 225, 855, 375));
    btnClose = button(FrameBtn, "btnClose", ffText("Schließen"), Twips::rect(4845, 225, 855, 375));

    connect(btnSuchen, &QPushButton::clicked, this, [this] {
        lblAusgabe->setText(ffText("Suche..."));
        lblAusgabe->adjustSize();
        // The search runs in this same call and keeps the event loop from painting, so the label
        // has to be drawn at once for the text to appear before the result.
        lblAusgabe->repaint();
        runSearch();
    });
    connect(btnAuswahl, &QPushButton::clicked, this, [this] { generateList(); });
    connect(btnDruck, &QPushButton::clicked, this, [this] { btnDruck_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // Connected before Form_Load() runs, so filling the group combo there may already refill the
    // field list; fillFieldList() can be repeated without harm.
    connect(CBGruppe, &QComboBox::currentIndexChanged, this,
            [this] { fillFieldList(CBGruppe->currentText()); });
    Twips::fitCaptions(this);
    // Has to come last, because it fills and reads the widgets created above.
    Form_Load();
}

void frmFindFeld::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        // The order matters: currentRequest() reads index 0 as "filled" and any other index as
        // "not filled". The window starts with index 1, the search for empty fields.
        Navigation::fillComboWithArray(
            {FieldCheckStatements::choiceText(true), FieldCheckStatements::choiceText(false)},
            CBLeer, false);
        Navigation::fillComboWithArray(
            FieldCheckStatements::groupTexts(mHelper::modRestaurierung() && Module1::hasRest()),
            CBGruppe, false);
        CBLeer->setCurrentIndex(1);
        CBGruppe->setCurrentIndex(0);
        // Setting index 0 emits no signal when it is already current, so the field list is filled
        // explicitly here.
        fillFieldList(CBGruppe->currentText());
    });
}

// An open window is reused with its inputs and results, and only brought to the front.
void frmFindFeld::showFind()
{
    ErrPtnr::Scope scope(QStringLiteral("frmFindFeld"), QStringLiteral("Public Sub showFind()"));
    scope.step([&] {
        QPointer<frmFindFeld> &w = sharedFindFeld();
        if (!w)
            w = new frmFindFeld;
        w->show();
        Module1::setTopMost(w);
        w->raise();
        w->activateWindow();
    });
}

// Null when the window was never opened or has been closed, so callers must check the result.
frmFindFeld *frmFindFeld::openInstance()
{
    return sharedFindFeld().data();
}

// Undoes the setTopMost() of showFind() while the window still exists.
void frmFindFeld::closeEvent(QCloseEvent *event)
{
    Module1::setNotTopMost(this);
    QDialog::closeEvent(event);
}

// Runs for each change of group. The number list condition goes first, even for an unknown group,
// because it was built for the group chosen when the file was loaded and would not fit another
// one.
void frmFindFeld::fillFieldList(const QString &group)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillFieldList(strGruppe As String)"));
    m_numberListCondition.clear();
    const std::optional<Group> g = FieldCheckStatements::groupOf(group);
    if (!g)
        return;
    scope.step([&] {
        Navigation::fillComboWithArray(FieldCheckStatements::fieldTexts(*g), CBFeld, false);
        // No field is preselected, so a choice made for the previous group is never carried over.
        CBFeld->setCurrentIndex(-1);
        const bool features = *g == Group::Features;
        chkSchnitt->setVisible(features);
        // Hiding the box does not uncheck it. Without this, ticking it for features, switching to
        // find groups and back would bring the tick back.
        if (!features)
            chkSchnitt->setChecked(false);
    });
}

// Only stores the condition; the next search or output applies it. Cancelling the file dialog
// keeps the condition loaded before, while a chosen path that does not exist clears it.
void frmFindFeld::generateList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub generateList()"));
    // Read once before the dialog opens, so the title and the condition refer to the same group.
    const QString group = CBGruppe->currentText();
    scope.step([&] {
        cFileOpenSave dialog;
        dialog.setFilter(QStringLiteral("Text (*.txt)|*.txt|"));
        dialog.setDialogTitle(QStringLiteral("Liste (") + group +
                              QStringLiteral(" entweder durch Tabulator oder Absatz getrennt) laden"));
        dialog.setFilename(QString());
        dialog.setFlags(0);
        dialog.sethWndParent(1);
        if (!dialog.FileShowSave(true) || dialog.Filename().isEmpty())
            return;
        const QString path = dialog.Filename();
        if (!Navigation::FileExists(path)) {
            m_numberListCondition.clear();
            return;
        }
        const QString text = mStringFunctions::readTextFile(path);
        // An unknown group stores an empty condition rather than keeping the previous one.
        const std::optional<Group> g = FieldCheckStatements::groupOf(group);
        m_numberListCondition =
            g ? FieldCheckStatements::numberListCondition(*g, NumberListFile::entries(text))
              : QString();
    });
}

// Gives no request when the group or the field text is not recognised; runSearch() and
// btnDruck_Click() then return without running a statement.
std::optional<FieldCheckStatements::Request> frmFindFeld::currentRequest() const
{
    const std::optional<Group> g = FieldCheckStatements::groupOf(CBGruppe->currentText());
    if (!g)
        return std::nullopt;
    const std::optional<FieldCheckStatements::Field> field =
        FieldCheckStatements::field(*g, CBFeld->currentText());
    if (!field)
        return std::nullopt;
    FieldCheckStatements::Request r;
    r.group = *g;
    r.field = *field;
    r.filled = CBLeer->currentIndex() == 0;
    // The trench column exists for features only, so the group is tested along with the box.
    r.withTrench = *g == Group::Features && chkSchnitt->isChecked();
    r.numberListCondition = m_numberListCondition;
    // The excavation and the database kind are read anew for each request, so the window can stay
    // open while the excavation changes.
    r.asgID = Navigation::aktAsgID();
    r.dbKind = Module1::dbKind();
    return r;
}

// Builds the statement and the list headers from one and the same request, so the columns match
// the query even though the inputs are read only once.
void frmFindFeld::runSearch()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub runSearch()"));
    const std::optional<FieldCheckStatements::Request> r = currentRequest();
    if (!r)
        return;
    const FieldCheckStatements::Statement s = FieldCheckStatements::search(*r);
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(s.sql, s.binds); });
    // A statement that failed leaves the list as it was.
    if (scope.left() || !rs.isOpen())
        return;
    // Reached only with an open recordset; the count is shown before the rows are filled in.
    scope.step([&] {
        lblAusgabe->setText(SearchResultList::countText(rs.recordCount()));
        lblAusgabe->adjustSize();
        lblAusgabe->repaint();
        SearchResultList::fill(rs, LVBefAnzeige, FieldCheckStatements::headers(r->group, r->withTrench));
    });
}

void frmFindFeld::openListItem()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub openListItem()"));
    const QList<QTreeWidgetItem *> selected = LVBefAnzeige->selectedItems();
    if (selected.isEmpty())
        return;
    // The first column carries the record id. A text that is no number gives 0.
    const qint32 id = selected.first()->text(0).toInt();
    const std::optional<Group> g = FieldCheckStatements::groupOf(CBGruppe->currentText());
    if (!g)
        return;
    scope.step([&] {
        if (*g == Group::Features) {
            // The feature window is called by method name, so GotoBefund must stay invokable and
            // take exactly a qint32; a mismatch shows up only at run time.
            if (const QPointer<QWidget> w = Navigation::LoadNewDoc(FieldCheckFeatureDoc))
                QMetaObject::invokeMethod(w, "GotoBefund", Q_ARG(qint32, id));
        } else {
            // The second argument is false for find groups and true for the remaining groups, the
            // same split that btnDruck_Click() makes between its last two branches.
            FindsEntry::gotoFund(id, *g != Group::FindGroups, false);
        }
    });
}

// Runs its own statement from the present inputs instead of copying the list, so it works without
// a previous search and follows inputs changed since the last one.
void frmFindFeld::btnDruck_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDruck_Click()"));
    const std::optional<FieldCheckStatements::Request> r = currentRequest();
    if (!r)
        return;
    const FieldCheckStatements::Statement s = FieldCheckStatements::output(*r);
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(s.sql, s.binds); });
    if (scope.left())
        return;
    scope.step([&] {
        // Without a document there is nothing to fill, and the output ends here without a message
        // of its own.
        frmRtf *rtf = ReportDocument::openFor(rs);
        if (!rtf)
            return;
        const QString title = FieldCheckStatements::title(r->filled, r->group, r->field.text);
        // Each group has its own writer and option type. Options not set here keep the defaults of
        // their struct, so changing a default also changes these reports.
        if (r->group == Group::Features) {
            BfnAusgabeOptions o;
            o.NewTitle = title;
            o.mArgList = QStringLiteral(";Befundnummer;");
            o.BfnBrackets = Module1::befundklammern();
            rtf->bfnAusgabeRTF(rs, o);
        } else if (r->group == Group::FindGroups) {
            FndAusgabeOptions o;
            o.NewTitel = title;
            o.HasKoordinates = false;
            o.bBeschreibung = false;
            o.BfnBrackets = Module1::befundklammern();
            rtf->fndAusgabeRTF(rs, o);
        } else {
            EFundAusgabeOptions o;
            o.vonFndGrp = false;
            o.NewTitel = title;
            o.mitFundGrp = true;
            // The chained assignments switch all the detail sections off, which keeps the report
            // to a short listing.
            o.funktion = o.Eigenschaften = o.Masse = o.Archiv = o.Koordinaten = false;
            o.bBeschreibung = o.Form = false;
            o.BfnBrackets = Module1::befundklammern();
            rtf->EFundAusgabeRTF(rs, o);
        }
        // Shown last, after one of the three writers has filled the document.
        SearchResultList::showDocument(rtf);
    });
}

#include "moc_frmFindFeld.cpp"
