/*
 * Shows a small tool window that searches for a term, lists the hits and opens the chosen one in
 * its record window. showSearch() keeps one shared window and hands it the kind of search as a
 * string, which the search, the opening of a hit and the report each turn into a Kind when they
 * run. TextSearchStatements supplies the statement and its bind values for that kind. The report
 * runs a statement of its own with the term now in the box, so it does not print the rows of the
 * list.
 */
#include "search/frmSuchen.h"

#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "excavation/FindsEntry.h"
#include "reports/ReportDocument.h"
#include "reports/frmRtf.h"
#include "search/SearchResultList.h"
#include "search/TextSearchStatements.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using TextSearchStatements::Kind;

// Documents of the record windows that show a hit.
constexpr qint16 SuchenDiaryDoc = 29;
constexpr qint16 SuchenPhotoLogDoc = 33;

// The QPointer becomes null by itself when the window is destroyed, so it never holds a dangling
// address.
QPointer<frmSuchen> &sharedSuchen()
{
    static QPointer<frmSuchen> w;
    return w;
}

// Captions are UTF-8 in the source. Read as Latin-1, the ß of "schließen" would come out as two
// characters.
QString suText(const char *text)
{
    return QString::fromUtf8(text);
}

QPushButton *suButton(QWidget *parent, const char *name, const char *caption, const QRect &r)
{
    auto *b = new QPushButton(suText(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    // Enter runs the search only once the box was changed: no button is
    // the default before that.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the fixed layout, measured in twips. At 96 dpi a pixel is 15 twips, so 6240 by 3930 makes
// 416 by 262 pixels.
frmSuchen::frmSuchen(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSuchen"));
    setWindowTitle(QStringLiteral("Suchen"));
    // Closing destroys the window, so the next showSearch() builds a new one with an empty box and
    // list.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    setFixedSize(Twips::size(6240, 3930));
    QFont bold = font();
    bold.setBold(true);

    Label1 = new QLabel(suText("Suchbegriff"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(bold);
    Label1->setGeometry(Twips::rect(120, 120, 1500, 240));
    lblAusgabe = new QLabel(this);
    lblAusgabe->setObjectName(QStringLiteral("lblAusgabe"));
    lblAusgabe->setFont(bold);
    lblAusgabe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAusgabe->setGeometry(Twips::rect(2400, 120, 3720, 240));
    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    txtSearchStr->setGeometry(Twips::rect(120, 405, 4560, 315));
    btnSearch = suButton(this, "btnSearch", "suchen", Twips::rect(4785, 375, 1335, 375));
    LVErgebnis = new ListView(this);
    LVErgebnis->setObjectName(QStringLiteral("LVErgebnis"));
    LVErgebnis->setGeometry(Twips::rect(120, 870, 6000, 2430));
    // One row at most can be selected, which lets openHit() take the first selected row as the
    // hit.
    LVErgebnis->setSelectionMode(QAbstractItemView::SingleSelection);
    SearchResultList::onHit(LVErgebnis, [this] { openHit(); });
    btnAusgabe = suButton(this, "btnAusgabe", "Ausgeben", Twips::rect(120, 3420, 1335, 375));
    btnClose = suButton(this, "btnClose", "schließen", Twips::rect(4785, 3420, 1335, 375));

    connect(txtSearchStr, &QLineEdit::textChanged, this, [this] { btnSearch->setDefault(true); });
    // An empty box starts nothing and the earlier hits stay. Blanks alone do not count as empty
    // and reach runSearch().
    connect(btnSearch, &QPushButton::clicked, this, [this] {
        if (!txtSearchStr->text().isEmpty())
            runSearch();
    });
    connect(btnAusgabe, &QPushButton::clicked, this, [this] { btnAusgabe_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // Comes last, when all the labels and buttons exist.
    Twips::fitCaptions(this);
}

// The scope gets the form's name as text, since there may be no window yet to pass.
void frmSuchen::showSearch(const QString &sTableName)
{
    ErrPtnr::Scope scope(QStringLiteral("frmSuchen"),
                         QStringLiteral("Public Function showSearch(sTableName As String)"));
    scope.step([&] {
        QPointer<frmSuchen> &w = sharedSuchen();
        // Owned by the main window, so that the tool window stays above it
        // while a hit is shown there.
        if (!w)
            w = new frmSuchen(qobject_cast<QWidget *>(Module1::mainWindow()));
        // Set before show(), so that the window appears with the report button already shown or
        // hidden as the kind needs.
        w->setKind(sTableName);
        w->show();
        w->raise();
        w->activateWindow();
    });
}

// Null before the first showSearch() and again once the window is destroyed, so callers must test
// the result.
frmSuchen *frmSuchen::openInstance()
{
    return sharedSuchen().data();
}

void frmSuchen::setKind(const QString &kind)
{
    m_kind = kind;
    // Any kind whose name contains "Archiv", in this spelling, has no report button.
    // btnAusgabe_Click() tests the kind again by itself.
    btnAusgabe->setVisible(!kind.contains(QLatin1String("Archiv")));
}

// Puts the cursor in the search box whenever the window becomes active, also on coming back from a
// record window. The event still goes on to QDialog.
bool frmSuchen::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        txtSearchStr->setFocus();
    return QDialog::event(e);
}

void frmSuchen::runSearch()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub runSearch()"));
    const std::optional<Kind> kind = TextSearchStatements::kindOf(m_kind);
    // A string that names no known kind ends here, before the optional is dereferenced.
    if (!kind)
        return;
    const TextSearchStatements::Statement s = TextSearchStatements::search(
        *kind, txtSearchStr->text(), TextSearchStatements::Context::current());
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(s.sql, s.binds); });
    // A statement that failed leaves the list and the count as they were.
    if (scope.left() || !rs.isOpen())
        return;
    scope.step([&] {
        lblAusgabe->setText(SearchResultList::countText(rs.recordCount()));
        // The columns depend on the kind, but column 0 has to hold the record's id, because
        // openHit() reads it from there.
        SearchResultList::fill(rs, LVErgebnis, TextSearchStatements::listColumns(*kind));
    });
}

// Opens the record of the selected row in the window that belongs to the kind; without a selection
// nothing happens.
void frmSuchen::openHit()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub openHit()"));
    const QList<QTreeWidgetItem *> selected = LVErgebnis->selectedItems();
    if (selected.isEmpty())
        return;
    const qint32 id = selected.first()->text(0).toInt();
    const std::optional<Kind> kind = TextSearchStatements::kindOf(m_kind);
    scope.step([&] {
        if (kind == Kind::Diary) {
            // The method is called by name, so no header of the record window is needed. It must
            // stay invokable under this name with a qint32, as the compiler does not notice a
            // renaming.
            if (const QPointer<QWidget> w = Navigation::LoadNewDoc(SuchenDiaryDoc))
                QMetaObject::invokeMethod(w, "geheZu", Q_ARG(qint32, id));
        } else if (kind == Kind::ArchiveGroups || kind == Kind::ArchiveSingleFinds) {
            // The second argument tells the two archive kinds apart: true for single finds, false
            // for find groups.
            FindsEntry::gotoFund(id, kind == Kind::ArchiveSingleFinds, false);
        } else if (const QPointer<QWidget> w = Navigation::LoadNewDoc(SuchenPhotoLogDoc)) {
            QMetaObject::invokeMethod(w, "geheVonSuche", Q_ARG(qint32, id));
        }
    });
}

void frmSuchen::btnAusgabe_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAusgabe_Click()"));
    const std::optional<Kind> kind = TextSearchStatements::kindOf(m_kind);
    // An empty optional differs from both values and returns here too, so *kind below has a value.
    if (kind != Kind::Diary && kind != Kind::PhotoLog)
        return;
    const TextSearchStatements::Statement s = TextSearchStatements::report(
        *kind, txtSearchStr->text(), TextSearchStatements::Context::current());
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(s.sql, s.binds); });
    if (scope.left())
        return;
    scope.step([&] {
        // openFor() may give no window, and then nothing is written.
        frmRtf *rtf = ReportDocument::openFor(rs);
        if (!rtf)
            return;
        if (kind == Kind::Diary)
            rtf->TGBAusgabeRTF(rs);
        else
            rtf->FotoBAusgabeRTF(rs);
        // Shown only after the report has been written into it.
        SearchResultList::showDocument(rtf);
    });
}

#include "moc_frmSuchen.cpp"
