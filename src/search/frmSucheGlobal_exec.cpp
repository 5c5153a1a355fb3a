/*
 * Runs one of five searches, numbered 1 to 5, and brings its rows into the result list. The search
 * methods pass their number to runSearch(), which builds all statements from the criteria and then
 * either counts only or hands the opened rows to listResult(). What a listing leaves behind is
 * shared form state: ResultSQL, MapSQL, FuPuIDs and rsResult, which later actions such as map,
 * registry and saving work on. runCurrentSearch() is the way in for the current SearchKind; it
 * also switches the form to its result view once the search has run.
 */
#include "search/frmSucheGlobal.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/mHelper.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/UrlOpener.h"
#include "core_ui/Twips.h"
#include "search/SearchDescription.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Indexed directly by the search number, so the order must match the numbers that the five search
// methods pass; slot 0 only fills the gap below the first one.
const char *const kSearchExecutors[6] = {"",
                                   "Public Sub searchBefunde(countOnly As Boolean, save As Boolean)",
                                   "Public Sub searchFunde(countOnly As Boolean, save As Boolean)",
                                   "Public Sub searchEinzelfunde(countOnly As Boolean)",
                                   "Public Sub SearchQuellen(countOnly As Boolean)",
                                   "Public Sub SearchObjekte(countOnly As Boolean)"};

// Same indexing as above. runCurrentSearch() checks SearchKind for 1 to 5 before it reads an
// entry.
const char *const kSearchResultCaptions[6] = {"", "Suchergebnisse - Befunde", "Suchergebnisse - Funde",
                                        "Suchergebnisse - Einzelfunde",
                                        "Suchergebnisse - Quellen", "Suchergebnisse - Objekte"};

mHelper::ValueTable searchHeaderTable(const SearchHeaderTable &rows)
{
    mHelper::ValueTable t;
    // The bounds are inclusive: three header rows give rows 0 to 2, beside the columns 0 to 2 for
    // caption, width and an empty text.
    t.resize(0, int(rows.size()) - 1, 0, 2);
    for (int i = 0; i < rows.size(); ++i) {
        t.at(i, 0) = FieldValue(rows.at(i).caption);
        // A row with neither caption nor width gets an empty text instead of the number 0; a
        // captioned row of width 0 keeps its 0.
        t.at(i, 1) = rows.at(i).caption.isEmpty() && rows.at(i).width == 0
                         ? FieldValue(QString())
                         : FieldValue(qint32(rows.at(i).width));
        t.at(i, 2) = FieldValue(QString());
    }
    return t;
}

// "<FndStID><FuPuID>" per row, comma-separated, each entry percent-encoded.
QString searchRegistryIds(Recordset rs)
{
    QStringList out;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const QString entry = rs.field(0).toString() + rs.field(1).toString();
        // Encoding each entry before the join keeps the separators unambiguous, since a comma
        // inside an id becomes %2C: the fields "12" and "A,3" give "12A%2C3".
        out << QString::fromLatin1(QUrl::toPercentEncoding(entry));
    }
    return out.join(QLatin1Char(','));
}

} // namespace

// Starts from the current settings and lets the form's option buttons override the two coordinate
// flags; where a button is not found, the setting stands.
SearchRunContext frmSucheGlobal::runContext() const
{
    SearchRunContext ctx = SearchRunContext::current();
    if (auto *o = c<QRadioButton>("OptKoordFnd(0)"))
        ctx.localCoordsFnd = o->isChecked();
    if (auto *o = c<QRadioButton>("OptKoord(0)"))
        ctx.localCoords = o->isChecked();
    return ctx;
}

void frmSucheGlobal::searchBefunde(bool countOnly, bool save)
{
    runSearch(1, countOnly, save);
}

void frmSucheGlobal::searchFunde(bool countOnly, bool save)
{
    runSearch(2, countOnly, save);
}

// Single finds, sources and objects have no save argument, because runSearch() writes an id list
// for the kinds 1 and 2 only.
void frmSucheGlobal::searchEinzelfunde(bool countOnly)
{
    runSearch(3, countOnly, false);
}

void frmSucheGlobal::SearchQuellen(bool countOnly)
{
    runSearch(4, countOnly, false);
}

void frmSucheGlobal::SearchObjekte(bool countOnly)
{
    runSearch(5, countOnly, false);
}

void frmSucheGlobal::setButtonsEnabled(bool on)
{
    for (const char *b : {"cmdAusgabe", "cmdKartierung", "cmdAnzeigen"})
        c<QPushButton>(b)->setEnabled(on);
}

void frmSucheGlobal::showCount(qint64 count)
{
    const QString text = QStringLiteral("Gefundene Datensätze: ") + QString::number(count);
    auto *label = c<QLabel>("lblDBSResult");
    label->setText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Navigation::setStatusText(2, text);
}

void frmSucheGlobal::nothingFound(bool releaseResult)
{
    // The count line tells what the list now holds, not the last live count.
    showCount(0);
    DialogService::msgBox(QStringLiteral("Nichts gefunden!"), MsgStyle::OKOnly);
    c<ListView>("LVFndAnzeige")->clear();
    setButtonsEnabled(false);
    // Dropping the recordset is the caller's choice: runSearch() asks for it for the kinds 2, 3
    // and 4, while 1 and 5 keep the recordset they had.
    if (releaseResult)
        rsResult = Recordset();
}

// The kind must lie between 1 and 5, as it indexes the name table unchecked. The work is split
// into steps of one error scope, and scope.left() is asked before anything that relies on an
// earlier step.
void frmSucheGlobal::runSearch(int kind, bool countOnly, bool save)
{
    ErrPtnr::Scope scope(this, QString::fromLatin1(kSearchExecutors[kind]));
    // Declared outside the steps because the count, the listing and listResult() all read it.
    SearchStatements st;
    scope.step([&] {
        // This happens for a mere count too, so a count forgets the statement of the rows still
        // listed. cmdSaveResult_Click() therefore keeps a copy and puts it back.
        ResultSQL.clear();
        if (kind == 2)
            MapSQL.clear();
        st = buildSearchStatements(criteria.SearchSQL, kind, countOnly, runContext());
        if (kind == 3)
            EFundIDSQL = st.EFundIDSQL;
    });
    if (scope.left())
        return;
    // The counting path ends in this block: it updates the count texts and may write the id file,
    // but leaves the list's rows and rsResult alone.
    if (countOnly) {
        scope.step([&] {
            // A statement the user gave up on leaves everything as it was.
            ++m_countRuns;
            Recordset rs = Navigation::executeSQL(st.countSQL);
            if (!rs.isOpen() || rs.isEOF())
                return;
            const qint64 count = rs.field(0).toLongLong();
            rs.close();
            showCount(count);
            // With a count of 0 no file dialog opens, even when saving was asked for.
            if (save && count > 0 && (kind == 1 || kind == 2)) {
                Recordset ids = Navigation::executeSQL(st.saveIdSQL);
                if (ids.isOpen())
                    saveResultIds(ids);
            }
        });
        return;
    }
    Recordset list;
    scope.step([&] { list = Navigation::executeSQL(st.listSQL); });
    // A list statement that yields no open recordset ends the search without a message; the rows
    // and the count shown before stay.
    if (scope.left() || !list.isOpen())
        return;
    scope.step([&] {
        if (list.recordCount() < 1) {
            nothingFound(kind == 2 || kind == 3 || kind == 4);
            if (kind == 4)
                c<QCheckBox>("chkBilder")->hide();
            list.close();
            return;
        }
        listResult(kind, st, list);
    });
}

// Expects an open recordset with at least one row; runSearch() has sent empty results to
// nothingFound() before.
void frmSucheGlobal::listResult(int kind, const SearchStatements &st, Recordset list)
{
    const qint64 count = list.recordCount();
    showCount(count);
    QString status = QStringLiteral("Gefundene Datensätze: ") + QString::number(count);
    auto *lv = c<ListView>("LVFndAnzeige");
    mHelper::ValueTable headers = searchHeaderTable(st.header);
    // The registry ids of the result, while the registry link is on.
    const auto takeRegistryIds = [&] {
        if (!st.fupuSQL.isEmpty())
            FuPuIDs = searchRegistryIds(Navigation::executeSQL(st.fupuSQL));
    };
    // The single-find ids for the other parts of the program, and the total
    // quantity, which becomes the result recordset.
    const auto takeSingleFindRows = [&](Recordset &rows, qint64 n, QString &text) {
        mHelper::ValueTable ids;
        // Here the rows run along the second index: five finds give 0 to 4 there, with the first
        // index fixed at 0.
        ids.resize(0, 0, 0, int(n) - 1);
        int row = 0;
        // The test against n keeps the writes inside the table should the recordset yield more
        // rows than it counted.
        for (rows.moveFirst(); !rows.isEOF() && row < n; rows.moveNext())
            ids.at(0, row++) = rows.field(0);
        // The loop leaves the recordset at its end. It is the same one that fill() lists
        // afterwards, so it must go back to the first row.
        rows.moveFirst();
        mHelper::setSearchRows(ids, mHelper::SearchRowsKind::SingleFinds);
        Recordset total = Navigation::executeSQL(st.totalSQL);
        if (total.isOpen()) {
            rsResult = total;
            // A missing or null sum leaves the place after "Gesamtmenge:" blank instead of showing
            // a 0.
            const FieldValue sum = total.isEOF() ? FieldValue() : total.field(0);
            text += QStringLiteral(" Gesamtmenge: ") + (sum.isNull() ? QString() : sum.toString());
        }
    };
    const auto fill = [&] {
        Navigation::fillListWithRsOH(list, lv, headers, 0, QString(), false, true, true, 0, true, true);
    };
    switch (kind) {
    case 1: {
        Navigation::setStatusText(2, status);
        Recordset output = Navigation::executeSQL(st.outputSQL);
        // rsResult is replaced only by a recordset that opened; otherwise the former one stays.
        if (output.isOpen())
            rsResult = output;
        fill();
        ResultSQL = st.ResultSQL;
        takeRegistryIds();
        MapSQL = st.MapSQL;
        break;
    }
    case 2:
    case 3:
        // Must come before the status text is set, because it appends the total quantity to that
        // text.
        if (kind == 3)
            takeSingleFindRows(list, count, status);
        Navigation::setStatusText(2, status);
        fill();
        takeRegistryIds();
        ResultSQL = st.ResultSQL;
        MapSQL = st.MapSQL;
        break;
    case 4: {
        Navigation::setStatusText(2, status);
        ResultSQL = st.ResultSQL;
        fill();
        Recordset output = Navigation::executeSQL(st.outputSQL);
        if (output.isOpen())
            rsResult = output;
        c<QCheckBox>("chkBilder")->show();
        break;
    }
    // Returns before the shared line at the end, so this branch switches on two buttons and leaves
    // cmdKartierung as it is.
    case 5:
        Navigation::setStatusText(2, status);
        fill();
        ResultSQL = st.ResultSQL;
        c<QPushButton>("cmdAusgabe")->setEnabled(true);
        c<QPushButton>("cmdAnzeigen")->setEnabled(true);
        return;
    default:
        return;
    }
    setButtonsEnabled(true);
}

void frmSucheGlobal::runCurrentSearch()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub runCurrentSearch()"));
    if (SearchKind < 1 || SearchKind > 5)
        return;
    scope.step([&] {
        const int kind = SearchKind;
        switch (kind) {
        case 1: searchBefunde(false, false); break;
        case 2: searchFunde(false, false); break;
        case 3: searchEinzelfunde(false); break;
        case 4: SearchQuellen(false); break;
        case 5: SearchObjekte(false); break;
        }
        c<QGroupBox>("FrameFndResult")->setTitle(QString::fromUtf8(kSearchResultCaptions[kind]));
        c<QCheckBox>("chkBilder")->setVisible(kind == 4);
    });
    scope.step([&] {
        c<QPlainTextEdit>("txtSearchCritAusgabe")->setPlainText(getCriteriaDescription());
        QWidget *crit = control(QStringLiteral("FrameframeSearchCrit"));
        crit->raise();
        crit->show();
    });
    scope.step([&] {
        // After a listing that found records all three buttons are on; after
        // one that found nothing they stay off as the search left them.
        if (c<ListView>("LVFndAnzeige")->topLevelItemCount() > 0)
            setButtonsEnabled(true);
    });
    scope.step([&] {
        // Result mode: the criteria text stands at the left beside the list.
        QWidget *crit = control(QStringLiteral("FrameframeSearchCrit"));
        QWidget *result = control(QStringLiteral("FrameFndResult"));
        QWidget *text = control(QStringLiteral("txtSearchCritAusgabe"));
        // The same 8 pixels are what arrangeControls() looks for, as px8, to recognise the result
        // mode on a resize; the two values must change together.
        const int left = 8;
        // One and a half margins are taken off: with the result frame at 300 the width is 300 - 12
        // = 288, so the frame ends at 296 and leaves a gap of 4.
        crit->setGeometry(left, crit->y(), result->x() - left * 3 / 2, crit->height());
        crit->raise();
        crit->show();
        // Leaves the text box the same margin on the right as its x gives it on the left.
        text->resize(crit->width() - 2 * text->x(), text->height());
    });
}

QString frmSucheGlobal::getCriteriaDescription() const
{
    return searchCriteriaDescription(criteria.CritText, criteria.CritCount, SearchKind);
}

void frmSucheGlobal::showResultsInFuPu()
{
    if (FuPuIDs.isEmpty())
        return;
    // The registry window shows the page of the configured registry; the
    // ids are one value of its "id" parameter.
    const QUrl url = UrlOpener::registryAddress(Module1::fupuPath(), QStringLiteral("id"),
                                                QUrl::fromPercentEncoding(FuPuIDs.toLatin1()));
    // An empty address is how a setting that cannot be used shows up here; the message replaces
    // the page.
    if (url.isEmpty()) {
        DialogService::msgBox(QString::fromUtf8("Die eingestellte Adresse des Fundpunktregisters "
                                                "ist keine Web-Adresse (http oder https)."));
        return;
    }
    RegistryPages::show(url);
}
