// The output of a search result: the three output frames, the catalogues
// in a new document window, the text lists, the spreadsheet of the wide
// single-find view and the id conditions of the result.
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "reports/frmRtf.h"
#include "reports/mExportDB_asg.h"
#include "reports/mExportDB_efund.h"
#include "reports/mExportDB_excel.h"
#include "reports/mExportDB_lists.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <iterator>

namespace {

// Builds the name under which an indexed control is looked up: "chkAusgabeFelder" and 12 give
// "chkAusgabeFelder(12)". The index stands in round brackets without blanks.
QString outIndexed(const char *name, int index)
{
    return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The boxes of the find-group frame and of the single-find frame.
constexpr int kOutFndBoxes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 28, 30};
// Together with the array above this covers 0 to 33, each number once. A box in neither array
// would be read by outputFrameState but would get no start value and no click handler from
// wireOutput.
constexpr int kOutEFBoxes[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                               22, 23, 24, 25, 26, 27, 29, 31, 32, 33};

// Collects the text of column 0 from the checked top-level rows, in the order the list shows them.
// Partly checked rows and child rows do not count, and a null list gives an empty result.
QStringList outCheckedIds(const ListView *list)
{
    QStringList ids;
    if (!list)
        return ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ids.append(item->text(0));
    }
    return ids;
}

// A box that was not found counts as 0, so callers can pass the result of a failed cast straight
// in.
int outValue(const QCheckBox *box)
{
    return box ? OutputStatements::checkValue(box->checkState()) : 0;
}

} // namespace

void frmSucheGlobal::wireOutput()
{
    // Every box starts checked but "Bestattung" and "als Liste"; the hidden
    // boxes never reach an output.
    for (int i = 0; i <= 17; ++i) {
        auto *box = qobject_cast<QCheckBox *>(control(outIndexed("chkAusgabeFelderBFN", i)));
        // Boxes 9 and 15 are the two that start unchecked. Setting the state emits no clicked
        // signal, so chkAusgabeFelderBFN_Click does not run during the set-up. The box is used
        // without a test, so all 18 must exist by now.
        box->setChecked(i != 9 && i != 15);
        connect(box, &QCheckBox::clicked, this, [this, i] { chkAusgabeFelderBFN_Click(i); });
    }
    // A generic lambda because the two arrays differ in length and therefore in type. The inner
    // handler captures i by value, as it runs long after the loop has ended.
    const auto wireBoxes = [this](const auto &indexes) {
        for (const int i : indexes) {
            auto *box = qobject_cast<QCheckBox *>(control(outIndexed("chkAusgabeFelder", i)));
            box->setChecked(true);
            connect(box, &QCheckBox::clicked, this, [this, i] { chkAusgabeFelder_Click(i); });
        }
    };
    wireBoxes(kOutFndBoxes);
    wireBoxes(kOutEFBoxes);
    for (const char *hidden : {"chkAusgabeFelderBFN(9)", "Label10BFN(9)", "chkAusgabeFelder(11)",
                               "Label10(11)"})
        control(QLatin1String(hidden))->hide();
    const auto button = [this](const char *name, auto handler) {
        connect(c<QPushButton>(name), &QPushButton::clicked, this, handler);
    };
    button("cmdAusgabe", [this] { cmdAusgabe_Click(); });
    button("btnSortOKBFN", [this] { btnSortOKBFN_Click(); });
    button("btnSortOK", [this] { btnSortOK_Click(); });
    button("btnEFPrint", [this] { btnEFPrint_Click(); });
    button("btnPrintList", [this] { btnPrintList_Click(); });
    button("btnCancelBfnAusgabe", [this] { btnCancelBfnAusgabe_Click(); });
    button("btnCancelAusgabeFnd", [this] { btnCancelAusgabeFnd_Click(); });
    button("btnCancelAusgabeEFund", [this] { btnCancelAusgabeEFund_Click(); });
    // The index is that of the frame the button belongs to; cmdAsgPrint_Click uses it to choose
    // which frame to hide.
    for (int i = 0; i <= 2; ++i)
        connect(qobject_cast<QPushButton *>(control(outIndexed("cmdAsgPrint", i))), &QPushButton::clicked,
                this, [this, i] { cmdAsgPrint_Click(i); });
    button("cmdKartierung", [this] { cmdKartierung_Click(); });
}

// Takes a snapshot of all three output frames, so that the statement builders work from plain
// values and need no widgets. A missing feature box is entered as 0, whereas a missing label or a
// missing box of the other two frames leaves no entry at all.
OutputStatements::OutputFrameState frmSucheGlobal::outputFrameState() const
{
    OutputStatements::OutputFrameState f;
    for (int i = 0; i <= 17; ++i)
        f.felderBFN.insert(i, outValue(qobject_cast<QCheckBox *>(control(outIndexed("chkAusgabeFelderBFN", i)))));
    // The labels run to 18 while the boxes end at 17, and the numbers do not pair up: box 13, for
    // example, switches label 14.
    for (int i = 0; i <= 18; ++i)
        if (auto *l = qobject_cast<QLabel *>(control(outIndexed("Label10BFN", i))))
            f.labelsBFN.insert(i, l->text());
    for (int i = 0; i <= 33; ++i)
        if (auto *box = qobject_cast<QCheckBox *>(control(outIndexed("chkAusgabeFelder", i))))
            f.felder.insert(i, outValue(box));
    // Reads the checked ids and the visibility of one category list. isHidden is true only for a
    // list that was hidden itself, so a list still counts as shown while the frame around it is
    // closed; isVisible would report false there.
    const auto lists = [this](const char *name, QStringList *ids, bool *shown) {
        auto *lv = c<ListView>(name);
        *ids = outCheckedIds(lv);
        *shown = lv && !lv->isHidden();
    };
    lists("LVQKatEFBFN", &f.checkedCategoriesBFN, &f.categoriesBFNShown);
    lists("LVQKategorieBilder", &f.checkedCategoriesFnd, &f.categoriesFndShown);
    lists("LVQKatEF", &f.checkedCategoriesEF, &f.categoriesEFShown);
    return f;
}

QString frmSucheGlobal::outputFirstLine(bool prefixAlways) const
{
    return OutputStatements::criteriaLine(criteria.CritText, criteria.CritCount, prefixAlways);
}

// Opens a document window and returns null when there is none or when it is not a frmRtf. Every
// caller tests the result before writing into it.
frmRtf *frmSucheGlobal::newDocumentWindow()
{
    const QPointer<QWidget> doc = Navigation::LoadNewDoc(16, false);
    return qobject_cast<frmRtf *>(doc.data());
}

// Acts by the kind of search. Kinds 1 to 3 open the frame with their output choices, and the
// buttons on that frame do the printing; the wide view of kind 3 and kind 4 put out their result
// at once. An empty result list ends the call before anything changes.
void frmSucheGlobal::cmdAusgabe_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdAusgabe_Click()"));
    if (c<ListView>("LVFndAnzeige")->topLevelItemCount() == 0)
        return;
    QWidget *bfn = control(QStringLiteral("FrameSortBFN"));
    QWidget *fnd = control(QStringLiteral("FrameSort"));
    QWidget *ef = control(QStringLiteral("FrameEFPrint"));
    // Keeps at most one of the three frames open. Given null, it matches none of them and so hides
    // all three, which is what kind 4 uses.
    const auto showOnly = [&](QWidget *frame) {
        for (QWidget *f : {bfn, fnd, ef})
            f->setVisible(f == frame);
        if (frame)
            frame->raise();
    };
    scope.step([&] {
        switch (SearchKind) {
        case 1:
            showOnly(bfn);
            break;
        case 2:
            showOnly(fnd);
            break;
        case 3:
            // The wide view is recognised by the position of the result frame alone, its left edge
            // being at 8. Whoever moves that frame in the layout must adjust this test as well.
            if (control(QStringLiteral("FrameFndResult"))->x() == 8) {
                // The wide view: the listed single finds as a spreadsheet.
                if (Module1::dbKind() == 0)
                    mExportDB::searchResultToExcel(EFundIDSQL, QStringLiteral("Selektierte Funde"),
                                                   QStringLiteral("tbEFund.FndID"));
                else
                    mExportDB::searchResultToExcelRs(c<ListView>("LVFndAnzeige"),
                                                     QStringLiteral("Selektierte Funde"), true);
                // Leaves the step, so no output frame is opened after the spreadsheet.
                return;
            }
            showOnly(ef);
            {
                // Worked out at each opening of the frame, so box 27 and its label 29 follow the
                // archive state of that moment.
                const bool archive = OutputStatements::archiveShown(Module1::hasArchiv(), mHelper::modArchiv());
                control(QStringLiteral("chkAusgabeFelder(27)"))->setVisible(archive);
                control(QStringLiteral("Label10(29)"))->setVisible(archive);
            }
            break;
        case 4:
            showOnly(nullptr);
            // The sources are printed from the recordset the search left behind; when that is
            // closed, the click only hides the frames.
            if (rsResult.isOpen())
                printQuellenResult();
            break;
        default:
            break;
        }
    });
}

// Needed by the feature and source outputs, which reuse rsResult as it stands. The find and
// single-find catalogues open a new recordset instead. A closed or empty recordset is left alone.
void frmSucheGlobal::resultFromFirstRow()
{
    // An earlier output read the kept result to its end; every output of the
    // same result reads it from its first row.
    if (rsResult.isOpen() && rsResult.recordCount() > 0)
        rsResult.moveFirst();
}

// Prints the features from the kept recordset without asking the database again. The frame closes
// even when there was no recordset or no document window.
void frmSucheGlobal::btnSortOKBFN_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSortOKBFN_Click()"));
    if (rsResult.isOpen()) {
        scope.step([&] {
            resultFromFirstRow();
            const BfnAusgabeOptions o = OutputStatements::featureOptions(outputFrameState(), outputFirstLine(true));
            if (frmRtf *doc = newDocumentWindow())
                doc->bfnAusgabeRTF(rsResult, o);
        });
    }
    control(QStringLiteral("FrameSortBFN"))->hide();
}

void frmSucheGlobal::btnSortOK_Click()
{
    printFundResult();
}

void frmSucheGlobal::btnEFPrint_Click()
{
    printEFundResult();
}

void frmSucheGlobal::btnPrintList_Click()
{
    setFieldsForPrintEFList();
}

void frmSucheGlobal::btnCancelBfnAusgabe_Click()
{
    control(QStringLiteral("FrameSortBFN"))->hide();
}

void frmSucheGlobal::btnCancelAusgabeFnd_Click()
{
    control(QStringLiteral("FrameSort"))->hide();
}

void frmSucheGlobal::btnCancelAusgabeEFund_Click()
{
    control(QStringLiteral("FrameEFPrint"))->hide();
}

// Writes the excavation list and then closes the frame the button sits on: 0 is FrameSortBFN, 1 is
// FrameSort, 2 is FrameEFPrint. The list is written for any index, but one outside 0 to 2 hides
// nothing and never reaches into the array.
void frmSucheGlobal::cmdAsgPrint_Click(int index)
{
    setFieldsForAsg();
    const char *frames[] = {"FrameSortBFN", "FrameSort", "FrameEFPrint"};
    if (index >= 0 && index <= 2)
        control(QLatin1String(frames[index]))->hide();
}

// The index is not used: a click on any box sets both pairs anew from boxes 9 and 23, which costs
// little and keeps them in step. Hiding a list here also makes outputFrameState report it as not
// shown.
void frmSucheGlobal::chkAusgabeFelder_Click(int)
{
    const auto follow = [this](const char *box, const char *label, const char *list) {
        const bool on = c<QCheckBox>(box)->checkState() == Qt::Checked;
        control(QLatin1String(label))->setVisible(on);
        control(QLatin1String(list))->setVisible(on);
    };
    follow("chkAusgabeFelder(9)", "Label10(12)", "LVQKategorieBilder");
    follow("chkAusgabeFelder(23)", "Label10(13)", "LVQKatEF");
}

void frmSucheGlobal::chkAusgabeFelderBFN_Click(int index)
{
    const bool on = c<QCheckBox>("chkAusgabeFelderBFN(13)")->checkState() == Qt::Checked;
    control(QStringLiteral("Label10BFN(14)"))->setVisible(on);
    control(QStringLiteral("LVQKatEFBFN"))->setVisible(on);
    // The coupling runs for box 10 alone. Done on every click, it would overwrite what the user
    // has chosen in box 12 in the meantime.
    if (index == 10) {
        const OutputStatements::Coupled box12 = OutputStatements::coupleSingleFindData(
            outValue(c<QCheckBox>("chkAusgabeFelderBFN(10)")));
        auto *b = c<QCheckBox>("chkAusgabeFelderBFN(12)");
        // Setting the state from code emits no clicked signal, so this does not call the handler
        // again for box 12.
        b->setCheckState(OutputStatements::checkStateOf(box12.value));
        b->setEnabled(box12.enabled);
    }
}

// Builds the single-find catalogue from the search statement and the choices on the frame. The new
// recordset replaces rsResult, so whatever reads rsResult later sees the catalogue's rows. True
// means that a document window was there and EFundAusgabeRTF came back.
bool frmSucheGlobal::printEFundResult()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function printEFundResult() As Boolean"));
    bool done = false;
    scope.step([&] {
        // One snapshot serves both the statement and the options. Reading the frame twice could
        // give a document whose fields do not fit the columns of its recordset.
        const OutputStatements::OutputFrameState frame = outputFrameState();
        rsResult = Navigation::executeSQL(OutputStatements::singleFindCatalogueSQL(
            criteria.SearchSQL, frame, OutputStatements::OutputTerms::current(), runContext()));
        // A statement the database refused has been reported; no catalogue.
        if (!rsResult.isOpen())
            return;
        const EFundAusgabeOptions o = OutputStatements::singleFindOptions(frame, outputFirstLine(false));
        if (frmRtf *doc = newDocumentWindow()) {
            doc->EFundAusgabeRTF(rsResult, o);
            done = true;
        }
    });
    // Stands outside the step, so the frame also closes after a refused statement, when the return
    // inside has left only the lambda.
    control(QStringLiteral("FrameEFPrint"))->hide();
    return done;
}

// Takes the same path as printEFundResult with the statement and options for finds, and it too
// replaces rsResult. The result stays false when the statement is refused or no document window
// comes up.
bool frmSucheGlobal::printFundResult()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function printFundResult() As Boolean"));
    bool done = false;
    scope.step([&] {
        const OutputStatements::OutputFrameState frame = outputFrameState();
        rsResult = Navigation::executeSQL(OutputStatements::findCatalogueSQL(
            criteria.SearchSQL, frame, OutputStatements::OutputTerms::current(), runContext()));
        // Leaves the lambda before a window is opened, so a refused statement leaves no empty
        // document behind.
        if (!rsResult.isOpen())
            return;
        const FndAusgabeOptions o = OutputStatements::findOptions(frame, outputFirstLine(true));
        if (frmRtf *doc = newDocumentWindow()) {
            doc->fndAusgabeRTF(rsResult, o);
            done = true;
        }
    });
    control(QStringLiteral("FrameSort"))->hide();
    return done;
}

// Expects rsResult to be open, which cmdAusgabe_Click has tested. The rewind must come first, or a
// second print of the same result would start at its end.
void frmSucheGlobal::printQuellenResult()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub printQuellenResult()"));
    scope.step([&] {
        resultFromFirstRow();
        const QString line = outputFirstLine(true);
        if (frmRtf *doc = newDocumentWindow())
            doc->RTFQuellenAusgabe(rsResult, c<QCheckBox>("chkBilder")->isChecked(), line);
    });
}

// Writes the single-find list from a statement of its own and leaves rsResult as it is. The result
// is false in every case, so it is no sign of failure.
bool frmSucheGlobal::setFieldsForPrintEFList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function setFieldsForPrintEFList() As Boolean"));
    scope.step([&] {
        QString path; // asked for by the writer
        mExportDB::EFundToList(OutputStatements::singleFindListSQL(
                                   criteria.SearchSQL, OutputStatements::OutputTerms::current(), runContext()),
                               0, path);
    });
    control(QStringLiteral("FrameEFPrint"))->hide();
    return false;
}

// Hides no frame itself, since the buttons of all three frames lead here; cmdAsgPrint_Click does
// that by index. As in setFieldsForPrintEFList, the result is false in every case. SearchKind goes
// along because the statement is built for one kind of search.
bool frmSucheGlobal::setFieldsForAsg()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function setFieldsForAsg() As Boolean"));
    scope.step([&] {
        QString path;
        mExportDB::AsgToList(OutputStatements::excavationListSQL(criteria.SearchSQL, SearchKind, runContext()),
                             path);
    });
    return false;
}

// Derives the condition from the search statement, not from the rows shown in the list, so ticks
// or sorting there have no influence. The text stays empty if the step does not complete.
QString frmSucheGlobal::getFoundIDs()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function getFoundIDs() As String"));
    QString out;
    scope.step([&] { out = OutputStatements::foundIDs(criteria.SearchSQL, SearchKind, runContext()); });
    return out;
}

// The counterpart of getFoundIDs for excavation ids, with the same empty text when the step does
// not complete.
QString frmSucheGlobal::getFoundAsgIDs()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function getFoundAsgIDs() As String"));
    QString out;
    scope.step([&] { out = OutputStatements::foundAsgIDs(criteria.SearchSQL, SearchKind, runContext()); });
    return out;
}
