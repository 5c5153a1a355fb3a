// Result id lists: "Ergebnis speichern" writes the ids of the feature or
// find-group result into a text file; "Liste laden" on the feature and
// find-group tabs brings such a file, a temporary object list or a list of
// record numbers back as a condition on the search.
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "core_ui/cFileOpenSave.h"
#include "search/ResultIdList.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

const QString kLoadList = QStringLiteral("Liste laden");
const QString kDropList = QStringLiteral("Liste löschen");

} // namespace

void frmSucheGlobal::cmdSaveResult_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdSaveResult_Click()"));
    // The ids come from a count of the same criteria as the listing: the
    // listed result stays what "Anzeigen", a double click and the map hand
    // on, instead of an empty statement that would stand for every record.
    const QString listed = ResultSQL;
    const QString mapped = MapSQL;
    scope.step([&] {
        if (SearchKind == 1)
            searchBefunde(true, true);
        else if (SearchKind == 2)
            searchFunde(true, true);
    });
    if (!listed.isEmpty()) {
        ResultSQL = listed;
        MapSQL = mapped;
    }
}

void frmSucheGlobal::saveResultIds(Recordset ids)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub saveResultIds()"));
    scope.step([&] {
        cFileOpenSave dialog;
        dialog.setFilter(QStringLiteral("Txt-Datei |*.txt;*.txt; |"));
        dialog.setDialogTitle(QStringLiteral("Geben Sie bitte den Namen der Datei an."));
        dialog.setFilename(QString());
        dialog.setInitialDir(mHelper::dataFolderBs() + QStringLiteral("Tmp/"));
        dialog.sethWndParent(1);
        if (!dialog.FileShowSave(false) || dialog.Filename().isEmpty()) {
            ids.close();
            return;
        }
        QString path = dialog.Filename();
        if (path.right(4).toUpper() != QLatin1String(".TXT"))
            path += QStringLiteral(".txt");
        QList<QVariant> values;
        for (; ids.isOpen() && !ids.isEOF(); ids.moveNext())
            values.append(ids.field(0).isNull() ? QVariant() : QVariant(ids.field(0).toString()));
        // The id list is a file only: the listed result stays what the
        // outputs read.
        if (ids.isOpen())
            ids.close();
        ResultIdList::write(path, values);
    });
}

void frmSucheGlobal::loadResultList(bool features, QString *condition)
{
    ErrPtnr::Scope scope(this, features ? QStringLiteral("Private Sub LoadResListBFN()")
                                        : QStringLiteral("Private Sub LoadResListFndGrp()"));
    scope.step([&] {
        cFileOpenSave dialog;
        dialog.setFilter(QStringLiteral("Text (*.txt)|*.txt|"));
        dialog.setDialogTitle(
            features
                ? QStringLiteral("Befundliste (Befunde entweder durch Tabulator oder Absatz "
                                 "getrennt) laden")
                : QStringLiteral("Fundliste (Fundnummern entweder durch Tabulator oder Absatz "
                                 "getrennt) laden"));
        dialog.setFilename(QString());
        dialog.setInitialDir(m_listFolder);
        dialog.sethWndParent(1);
        if (!dialog.FileShowSave(true) || dialog.Filename().isEmpty())
            return;
        const QString path = dialog.Filename();
        m_listFolder = QFileInfo(path).absolutePath();
        // Read first: a file that cannot be read keeps the old condition.
        const QString loaded = ResultIdList::loadCondition(
            path, features ? ResultIdList::Kind::Features : ResultIdList::Kind::FindGroups);
        *condition = loaded;
    });
}

void frmSucheGlobal::LoadResListBFN()
{
    loadResultList(true, &BfnListSQL);
}

void frmSucheGlobal::LoadResListFndGrp()
{
    loadResultList(false, &FndGrpListSQL);
}

void frmSucheGlobal::toggleResultList(const char *buttonName, bool features, QString *condition)
{
    auto *button = c<QPushButton>(buttonName);
    if (button->text() == kLoadList) {
        loadResultList(features, condition);
        if (!condition->isEmpty())
            button->setText(kDropList);
    } else {
        condition->clear();
        button->setText(kLoadList);
    }
    updateCriteria();
}

void frmSucheGlobal::btnLoadListBFN_Click()
{
    toggleResultList("btnLoadListBFN", true, &BfnListSQL);
}

void frmSucheGlobal::btnLoadList_Click()
{
    toggleResultList("btnLoadList", false, &FndGrpListSQL);
}
