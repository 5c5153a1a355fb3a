/*
 * Shows a modal dialog for choosing the parts and the date range of the diary output and turns the
 * choice into an SQL statement over tbTagebuch. printWhichDate runs the dialog and returns the
 * statement. "Ausgeben" checks the order of the dates, lets buildStatement read the controls and
 * puts the text into m_result before accepting. The other ways out leave m_result empty, so an
 * empty string stands for a cancelled choice. kParts and chkAusgabe are tied by index: box i adds
 * the columns of part i.
 */
#include "frmTageDruck.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/clsSmartSQL.h"
#include "core/db/mExportDB_sql.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The output's parts: box caption and the columns it adds, with their
// titles in the output.
const struct
{
    const char *caption;
    // The second slot is nullptr for a part with one column; buildStatement skips it.
    const char *fields[2];
} kParts[6] = {
    {"Arbeitszeiten",
     {"TagebuchBeginn AS #[Arbeitsbeginn]#", "TagebuchEnde AS #[Arbeitsende]#"}},
    {"Mitarbeiter", {"TagebuchMitarbeiter AS #[Mitarbeiter]#", nullptr}},
    {"Besucher", {"TagebuchBesucher AS #[Besucher]#", nullptr}},
    {"Wetter", {"TagebuchWetter AS #[Wetter]#", nullptr}},
    {"Bemerkungen", {"TagebuchBemerkungen AS #[Bemerkungen]#", nullptr}},
    {"Arbeiten", {"TagebuchArbeiten AS #[Arbeiten]#", nullptr}},
};

} // namespace

frmTageDruck::frmTageDruck(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTageDruck"));
    setWindowTitle(QStringLiteral("Tagebuchausgabe"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(Twips::size(4800, 4440));

    auto *title = new QLabel(QStringLiteral("Ausgabe des Grabungstagebuches"), this);
    title->setObjectName(QStringLiteral("lblTitel"));
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: blue;"));
    title->setGeometry(Twips::rect(120, 120, 4500, 300));

    // Three rows of two: i % 2 picks the column and i / 2 the row, so box 3 lies at left 2400 and
    // top 840 twips.
    for (int i = 0; i < 6; ++i) {
        chkAusgabe[i] = new QCheckBox(QString::fromLatin1(kParts[i].caption), this);
        chkAusgabe[i]->setObjectName(QStringLiteral("chkAusgabe(%1)").arg(i));
        chkAusgabe[i]->setChecked(true);
        chkAusgabe[i]->setGeometry(Twips::rect(240 + (i % 2) * 2160, 540 + (i / 2) * 300, 1900, 255));
    }
    chkAlle = new QCheckBox(QStringLiteral("Datum alle"), this);
    chkAlle->setObjectName(QStringLiteral("chkAlle"));
    chkAlle->setGeometry(Twips::rect(240, 1560, 1900, 255));
    const char *options[2] = {"Tagebuchdatum", "Änderungsdatum"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(options[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[i]->setGeometry(Twips::rect(240 + i * 2160, 1920, 1900, 255));
    }
    // buildStatement asks Option1[1] alone, so this default filters by TagebuchDatum. The two
    // radio buttons exclude one another because they share a parent.
    Option1[0]->setChecked(true);
    auto picker = [this](const char *name, const char *caption, int top) {
        auto *label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(name));
        label->setGeometry(Twips::rect(240, top + 60, 600, 255));
        // Both pickers start at the current moment, Von first, so an untouched range passes the
        // order check.
        auto *p = new QDateTimeEdit(QDateTime::currentDateTime(), this);
        p->setObjectName(QLatin1String(name));
        p->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        p->setCalendarPopup(true);
        p->setGeometry(Twips::rect(960, top, 1800, 330));
        return p;
    };
    DTPickerVon = picker("DTPickerVon", "Von:", 2400);
    DTPickerBis = picker("DTPickerBis", "Bis:", 2880);
    const char *buttons[2] = {"Ausgeben", "Abbrechen"};
    for (int i = 0; i < 2; ++i) {
        btnCmd[i] = new QPushButton(QString::fromLatin1(buttons[i]), this);
        btnCmd[i]->setObjectName(QStringLiteral("btnCmd(%1)").arg(i));
        // Without this, Enter in the dialog could press one of the buttons.
        btnCmd[i]->setAutoDefault(false);
        btnCmd[i]->setGeometry(Twips::rect(240 + i * 2160, 3600, 1900, 375));
        connect(btnCmd[i], &QPushButton::clicked, this, [this, i] { btnCmd_Click(i); });
    }
    Twips::fitCaptions(this);
}

QString frmTageDruck::buildStatement() const
{
    clsSmartSQL sql;
    sql.setAutoBracket(false);
    sql.AddTable(QStringLiteral("tbTagebuch"));
    sql.AddField(QStringLiteral("TagebuchID"));
    sql.AddField(QStringLiteral("TagebuchDatum AS #[Datum]#"));
    for (int i = 0; i < 6; ++i) {
        if (!chkAusgabe[i]->isChecked())
            continue;
        for (const char *field : kParts[i].fields)
            if (field)
                sql.AddField(QLatin1String(field));
    }
    // The limit to the current excavation also holds with "Datum alle" ticked; that box drops the
    // date condition alone.
    sql.AddComplexWhereClause(QStringLiteral("tbTagebuch.TagebuchAsg = ")
                                  + QString::number(Navigation::aktAsgID()),
                              0);
    // BETWEEN takes in both ends. With "Änderungsdatum" chosen the condition is on
    // TagebuchDatAenderung, while the rows stay ordered by TagebuchDatum.
    if (!chkAlle->isChecked()) {
        const QString column = Option1[1]->isChecked() ? QStringLiteral("TagebuchDatAenderung")
                                                       : QStringLiteral("TagebuchDatum");
        sql.AddComplexWhereClause(
            column + QStringLiteral(" BETWEEN ")
                + mExportDB::getSQLDate(FieldValue(DTPickerVon->dateTime()), false, false, true)
                + QStringLiteral(" AND ")
                + mExportDB::getSQLDate(FieldValue(DTPickerBis->dateTime()), false, false, true),
            0);
    }
    sql.AddOrderClause(QStringLiteral("TagebuchDatum"), false);
    return sql.SQL();
}

void frmTageDruck::btnCmd_Click(int index)
{
    // Cleared first, so that a refused range or a cancel cannot leave an earlier statement behind.
    m_result.clear();
    if (index == 0) {
        // The same day in both fields passes. After a refusal the dialog stays open for another
        // try.
        if (DTPickerVon->dateTime() > DTPickerBis->dateTime()) {
            DialogService::msgBox(
                QString::fromUtf8("Das Von-Datum darf nicht später sein, als das Bis-Datum"));
            return;
        }
        m_result = buildStatement();
        accept();
        return;
    }
    reject();
}

void frmTageDruck::closeEvent(QCloseEvent *event)
{
    // The close box counts as "Abbrechen".
    m_result.clear();
    QDialog::closeEvent(event);
}

QString frmTageDruck::printWhichDate()
{
    ErrPtnr::Scope scope(QStringLiteral("frmTageDruck"),
                         QStringLiteral("Public Function printWhichDate() As String"));
    QString result;
    scope.step([&] {
        frmTageDruck dialog;
        DialogService::instance().exec(&dialog);
        // Copied out while the dialog still exists; if this line is not reached, the returned text
        // stays empty.
        result = dialog.m_result;
    });
    return result;
}

#include "moc_frmTageDruck.cpp"
