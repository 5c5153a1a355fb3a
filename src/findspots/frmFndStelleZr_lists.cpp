// The pick lists of the city register and the object-type check list.
#include "frmFndStelleZr.h"

#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QComboBox>

void frmFndStelleZr::fillFSTNr()
{
    FormBoxes::fillGoTo(
        Navigation::executeSQL(
            QStringLiteral("SELECT FndStID, FndStNr FROM tbFundstellen ORDER BY FndStNr;")),
        CBAsgNr);
}

void frmFndStelleZr::fillFSTObj()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT SigID, Denkmaltyp FROM tbSignaturen WHERE Gruppe = 0 ORDER BY "
            "AsciizeichenNr;")),
        CBObject, 1, false, true, false);
}

void frmFndStelleZr::fillGemarkung()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT GemarkungID, Gemarkung FROM tbGemarkung ORDER BY Gemarkung;")),
        CBGemarkung, 1, false, true, false);
}

void frmFndStelleZr::fillStrasse()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT ID, STR_NAME FROM tbStrasse ORDER BY STR_NAME")),
        CBStrasse[0], 1, false, true, false);
}

void frmFndStelleZr::fillBD_List()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT FndStID, FndStNr FROM tbFundstellen WHERE ObjZu1 = 1 ORDER BY FndStNr;")),
        CB_BD, 1, false, true, false);
}

void frmFndStelleZr::fillObjList()
{
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 2);
    headers.at(0, 0) = FieldValue(QStringLiteral(" "));
    headers.at(0, 1) = FieldValue(300);
    headers.at(1, 0) = FieldValue(QStringLiteral("  "));
    headers.at(1, 1) = FieldValue(0);
    Navigation::fillListWithRsOH(
        Navigation::executeSQL(QStringLiteral("SELECT SigID, DenkmalTyp FROM tbSignaturen")),
        LVDetail, headers, 0, QString(), false, false, false, 0, true, true);
}
