#include "frmMaZuordnung.h"

#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Twips.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

QPointer<frmMaZuordnung> frmMaZuordnung::s_open;

namespace {

constexpr int DialogWidth = 5040;

bool hasRows(const QString &sql, const QVariantList &binds)
{
    Recordset r = Navigation::executeSQL(sql, binds);
    if (!r.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("frmMaZuordnung"));
    const bool any = !r.isEOF();
    r.close();
    return any;
}

// Diary days of the excavation that name the person; the further condition
// narrows the days.
QString diarySql(const QString &dayCondition)
{
    return QStringLiteral("SELECT tbTagebuchMAZuordnung.TagebuchID, tbTagebuchMAZuordnung.MAID "
                          "FROM tbTagebuchMAZuordnung, tbTagebuch WHERE "
                          "tbTagebuchMAZuordnung.TagebuchID = tbTagebuch.TagebuchID AND ")
           + dayCondition
           + QStringLiteral("tbTagebuch.TagebuchAsg = ? AND tbTagebuchMAZuordnung.MAID = ?");
}

QVariant dateOf(const FieldValue &v)
{
    return QVariant(v.toDateTime());
}

} // namespace

frmMaZuordnung::frmMaZuordnung(qint32 asgID, QWidget *parent)
    : RecordDialog(parent)
    , m_asgID(asgID)
{
    setObjectName(QStringLiteral("frmMaZuordnung"));
    s_open = this;

    LabelBfnNr = new QLabel(QStringLiteral("Ausgrabung:"), this);
    LabelBfnNr->setObjectName(QStringLiteral("LabelBfnNr"));
    LabelBfnNr->setGeometry(Twips::rect(120, 180, 1080, 285));
    LblAsgNr = new QLabel(this);
    LblAsgNr->setObjectName(QStringLiteral("LblAsgNr"));
    LblAsgNr->setGeometry(Twips::rect(1320, 180, 3480, 285));
    LabelBfnKomplex = new QLabel(QStringLiteral("Name:"), this);
    LabelBfnKomplex->setObjectName(QStringLiteral("LabelBfnKomplex"));
    LabelBfnKomplex->setGeometry(Twips::rect(120, 660, 1080, 285));
    DCMaID = new DataCombo(this);
    DCMaID->setObjectName(QStringLiteral("DCMaID"));
    DCMaID->setEditable(true);
    DCMaID->setInsertPolicy(QComboBox::NoInsert);
    DCMaID->setGeometry(Twips::rect(1320, 630, 3480, 330));
    AutoCompleteComboBoxModule::attachTypeAhead(DCMaID);
    // The chosen person follows every change of the choice, by the user or
    // by showing a row.
    connect(DCMaID, &QComboBox::currentIndexChanged, this, [this] {
        const FieldValue v = DCMaID->boundValue();
        m_chosen = v.isNull() || v.isEmpty() ? QString() : v.toString();
    });
    const char *captions[2] = {"Von:", "Bis:"};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(QLatin1String(captions[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setGeometry(Twips::rect(120, 1140 + i * 480, 1080, 285));
    }
    DTPickerVon = new QDateEdit(this);
    DTPickerVon->setObjectName(QStringLiteral("DTPickerVon"));
    DTPickerBis = new QDateEdit(this);
    DTPickerBis->setObjectName(QStringLiteral("DTPickerBis"));
    for (QDateEdit *picker : {DTPickerVon, DTPickerBis}) {
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        picker->setCalendarPopup(true);
    }
    DTPickerVon->setGeometry(Twips::rect(1320, 1110, 1800, 330));
    DTPickerBis->setGeometry(Twips::rect(1320, 1590, 1800, 330));

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

frmMaZuordnung::~frmMaZuordnung() = default;

void frmMaZuordnung::placeButtons(int topTwips)
{
    btnDelete->setGeometry(Twips::rect(120, topTwips, 735, 375));
    btnAdd->setGeometry(Twips::rect(1320, topTwips, 1080, 375));
    btnCancel->setGeometry(Twips::rect(2520, topTwips, 1080, 375));
    btnAktualisieren->setGeometry(Twips::rect(3720, topTwips, 1080, 375));
    Twips::fitCaptions(this);
}

void frmMaZuordnung::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    m_dated = Module1::hasMAZuordnungN();
    m_table = m_dated ? QStringLiteral("tbMitarbeiterZuordnungN")
                      : QStringLiteral("tbMitarbeiterZuordnung");
    scope.step([&] {
        rs = Module1::openMyDatabase(m_table, false,
                                     QStringLiteral("WHERE AsgID = ") + QString::number(m_asgID),
                                     QStringLiteral("ORDER BY MAID"));
    });
    scope.step([&] { LblAsgNr->setText(Navigation::getAsgName(m_asgID)); });
    for (QPushButton *b : {btnAnfang, btnEnde, btnVor, btnZurueck})
        b->setVisible(false);
    btnDelete->setEnabled(false);
    btnCancel->setVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(Label1[0]), static_cast<QWidget *>(Label1[1]),
                       static_cast<QWidget *>(DTPickerVon), static_cast<QWidget *>(DTPickerBis)})
        w->setVisible(m_dated);
    if (m_dated) {
        resize(Twips::size(DialogWidth, 3360));
        placeButtons(2280);
        DTPickerVon->setDate(QDate::currentDate());
        DTPickerBis->setDate(QDate::currentDate());
    } else {
        resize(Twips::size(DialogWidth, 2655));
        placeButtons(1560);
    }
}

void frmMaZuordnung::Form_Activate()
{
    setWindowTitle(QStringLiteral("Mitarbeiter Zuordnung zu ") + Module1::ncAusgrabungsbezeichnung()
                   + QStringLiteral(" : ") + Navigation::getAsgName(m_asgID));
}

frmMaZuordnung *frmMaZuordnung::open(qint32 asgID)
{
    // A second entry while a dialog is open keeps that dialog as it is: its
    // rows belong to the excavation it was opened for.
    if (s_open && s_open->isVisible()) {
        s_open->raise();
        s_open->activateWindow();
        return nullptr;
    }
    auto *dialog = new frmMaZuordnung(asgID, qobject_cast<QWidget *>(Module1::mainWindow()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

void frmMaZuordnung::runModal(frmMaZuordnung *dialog)
{
    if (!dialog)
        return;
    QPointer<frmMaZuordnung> alive(dialog);
    // Shown modeless by its opening; shown again as the service's modal one.
    dialog->hide();
    DialogService::instance().exec(dialog);
    if (alive && !alive->isVisible() && alive->testAttribute(Qt::WA_DeleteOnClose))
        alive->deleteLater();
}

frmMaZuordnung *frmMaZuordnung::NewMAZO(qint32 AsgID)
{
    frmMaZuordnung *d = open(AsgID);
    if (!d)
        return s_open.data();
    QPointer<frmMaZuordnung> alive(d);
    d->btnAdd_Click();
    if (!alive || !d->isVisible())
        return nullptr;
    d->btnAktualisieren->setVisible(true);
    d->DCMaID->setEnabled(true);
    d->DTPickerVon->setEnabled(true);
    d->DTPickerBis->setEnabled(true);
    d->btnAdd->setVisible(true);
    d->btnDelete->setVisible(false);
    d->btnCancel->setVisible(true);
    d->fillDCMaID();
    return d;
}

frmMaZuordnung *frmMaZuordnung::GotoMA(qint32 AsgID, qint32 MAID, const QDate &startDate,
                                       const QDate &endDate)
{
    frmMaZuordnung *d = open(AsgID);
    if (!d)
        return s_open.data();
    ErrPtnr::Scope scope(d, QStringLiteral("Public Sub GotoMA(AsgID As Long, MAID As Long, "
                                           "startDate As Date, endDate As Date)"));
    scope.step([&] {
        Recordset &rs = d->rs;
        if (!rs.isOpen() || rs.recordCount() < 1)
            return;
        rs.moveFirst();
        if (!startDate.isValid()) {
            rs.find(QStringLiteral("MAID = ") + QString::number(MAID));
            return;
        }
        while (!rs.isEOF()) {
            if (rs.field(QStringLiteral("MAID")).toLong() == MAID
                && rs.field(QStringLiteral("StartDate")).toDateTime().date() == startDate
                && rs.field(QStringLiteral("EndDate")).toDateTime().date() == endDate)
                break;
            rs.moveNext();
        }
        d->DTPickerVon->setDate(startDate);
        d->DTPickerBis->setDate(endDate);
    });
    d->btnAktualisieren->setVisible(false);
    d->DCMaID->setEnabled(false);
    d->DTPickerVon->setEnabled(false);
    d->DTPickerBis->setEnabled(false);
    d->btnAdd->setVisible(false);
    d->btnDelete->setEnabled(onRowOrAdding(d->rs));
    d->btnCancel->setVisible(true);
    d->fillDCMaID();
    d->leseDaten();
    return d;
}

void frmMaZuordnung::fillDCMaID()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillDCMaID()"));
    scope.step([&] {
        const QString sql =
            QStringLiteral("SELECT MitarbeiterID, MANachname & ', ' & MAVorname As Name"
                           " From tbMitarbeiter ORDER BY MANachname, MAVorname");
        DCMaID->setRowSource(Navigation::executeSQL(sql), QStringLiteral("Name"),
                             QStringLiteral("MitarbeiterID"));
    });
}

bool frmMaZuordnung::leseDaten()
{
    const FieldValue maid = onRowOrAdding(rs) ? rs.field(QStringLiteral("MAID")) : FieldValue();
    DCMaID->setBoundValue(Navigation::isEmptyValue(maid) ? FieldValue(0) : maid);
    return false;
}

bool frmMaZuordnung::checkDoubleData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function checkDoubleData() As Boolean"));
    bool result = false;
    scope.step([&] {
        const FieldValue current =
            onRowOrAdding(rs) ? rs.field(QStringLiteral("MAID")) : FieldValue();
        if (!Navigation::isEmptyValue(current) && QString::number(current.toLong()) == m_chosen)
            return;
        if (Navigation::isEmptyValue(FieldValue(m_chosen)))
            return;
        const bool exists =
            m_dated ? hasRows(QStringLiteral("SELECT MAID, AsgID FROM tbMitarbeiterZuordnungN "
                                             "WHERE AsgID = ? AND MAID = ? AND startDate = ? "
                                             "AND endDate = ?"),
                              {m_asgID, m_chosen.toInt(), DTPickerVon->date(),
                               DTPickerBis->date()})
                    : hasRows(QStringLiteral("SELECT MAID, AsgID FROM tbMitarbeiterZuordnung "
                                             "WHERE AsgID = ? AND MAID = ?"),
                              {m_asgID, m_chosen.toInt()});
        if (exists) {
            DialogService::msgBox(
                QStringLiteral("Sie versuchen einen Datensatz einzugeben, der schon existiert. "),
                MsgStyle::OKCancel, QStringLiteral("Achtung"));
            result = true;
        }
    });
    return result;
}

bool frmMaZuordnung::SchreibeDaten()
{
    const bool duplicate = checkDoubleData();
    if (Navigation::isEmptyValue(FieldValue(m_chosen)) || duplicate)
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool result = false;
    scope.step([&] {
        rs.setValue(QStringLiteral("MAID"), FieldValue(m_chosen.toInt()));
        rs.setValue(QStringLiteral("AsgID"), FieldValue(m_asgID));
        // Whole days, handed to the database as dates: a date written as
        // text would be read by a server in its own order of day and month.
        if (m_dated) {
            rs.setValue(QStringLiteral("StartDate"), FieldValue(DTPickerVon->date()));
            rs.setValue(QStringLiteral("EndDate"), FieldValue(DTPickerBis->date()));
        }
        result = true;
    });
    return result;
}

void frmMaZuordnung::btnAdd_Click()
{
    QPointer<frmMaZuordnung> alive(this);
    Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
    if (!alive)
        return;
    if (rs.isOpen() && !isAdding() && isVisible())
        close();
}

void frmMaZuordnung::btnAktualisieren_Click()
{
    const QString text = DCMaID->currentText();
    const int index = Navigation::isEmptyValue(FieldValue(text))
                          ? -1
                          : DCMaID->findText(text, Qt::MatchFixedString);
    if (index < 0) {
        const int answer = DialogService::msgBox(
            QString::fromUtf8("Bitte erst einen Mitarbeiter wählen.\r\n"
                              "Drücken Sie OK, um es zu wiederholen.\r\n"
                              "Drücken Sie Abbrechen, um das Fenster zu schliessen."),
            MsgStyle::OKCancel | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        if (answer != MsgResult::OK)
            btnAdd_Click();
        return;
    }
    if (DCMaID->currentIndex() != index)
        DCMaID->setCurrentIndex(index);
    if (!SchreibeDaten())
        return;
    const qint32 maid = m_chosen.toInt();
    QPointer<frmMaZuordnung> alive(this);
    bool failed = false;
    const qint32 asgID = m_asgID;
    // The assignment and its audit row are stored together.
    Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                           Navigation::defaultDeleteQuestion(), true, true, QString(), 1, 0,
                           &failed, {}, [maid, asgID] {
                               mHelper::writeProtokoll(QStringLiteral("tbMAZuordnung"), maid,
                                                       QString::number(asgID),
                                                       QStringLiteral("angelegt"));
                           });
    if (!alive || failed)
        return;
    if (isVisible())
        close();
}

bool frmMaZuordnung::mayRemove()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    bool allowed = false;
    scope.step([&] {
        // The diary of the assignment's own excavation decides.
        const qint32 maid = rs.field(QStringLiteral("MAID")).toLong();
        const qint32 asg = rs.field(QStringLiteral("AsgID")).toLong();
        if (!m_dated) {
            allowed = !hasRows(diarySql(QString()), {asg, maid});
            return;
        }
        const QVariant start = dateOf(rs.field(QStringLiteral("StartDate")));
        const QVariant end = dateOf(rs.field(QStringLiteral("EndDate")));
        const QString guid = rs.field(QStringLiteral("mGUID")).toString();
        // Another period of the person in the excavation encloses this one.
        if (hasRows(QStringLiteral("SELECT MAID FROM tbMitarbeiterZuordnungN WHERE AsgID = ? "
                                   "AND StartDate <= ? AND EndDate >= ? AND MAID = ? AND "
                                   "mGUID <> ?"),
                    {asg, start, end, maid, guid})) {
            allowed = true;
            return;
        }
        // No diary day within the period names the person.
        if (!hasRows(diarySql(QStringLiteral("tbTagebuch.TagebuchDatum BETWEEN ? AND ? AND ")),
                     {start, end, asg, maid})) {
            allowed = true;
            return;
        }
        // Another period covers every diary day of the person.
        Recordset others = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbMitarbeiterZuordnungN WHERE AsgID = ? AND MAID = ? "
                           "AND mGUID <> ?"),
            {asg, maid, guid});
        if (!others.isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("frmMaZuordnung"));
        while (!others.isEOF() && !allowed) {
            allowed = !hasRows(
                diarySql(QStringLiteral("(tbTagebuch.TagebuchDatum < ? OR "
                                        "tbTagebuch.TagebuchDatum > ?) AND ")),
                {dateOf(others.field(QStringLiteral("StartDate"))),
                 dateOf(others.field(QStringLiteral("EndDate"))), asg, maid});
            others.moveNext();
        }
        others.close();
    });
    if (scope.left())
        return false;
    if (!allowed)
        DialogService::msgBox(QString::fromUtf8(
            "Die Person ist noch im Tagebuch vermerkt und kann daher nicht aus der "
            "Grabungsmannschaft gelöscht werden."));
    return allowed;
}

void frmMaZuordnung::btnDelete_Click()
{
    if (!onRowOrAdding(rs) || !mayRemove())
        return;
    qint32 maid = 0;
    qint32 asg = 0;
    QString guid;
    {
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
        if (!scope.step([&] {
                maid = rs.field(QStringLiteral("MAID")).toLong();
                asg = rs.field(QStringLiteral("AsgID")).toLong();
                guid = rs.field(QStringLiteral("mGUID")).toString();
            }))
            return;
    }
    QPointer<frmMaZuordnung> alive(this);
    // The replay on other databases removes the rows of this person and
    // excavation, so the row's own excavation is recorded.
    Navigation::Navigieren(QStringLiteral("btnDelete"), rs, *this, nullptr,
                           QString::fromUtf8("Möchten Sie diesen Eintrag entfernen? "), true, true,
                           m_table, 1, 0, nullptr, [&] {
                               mDBHelper::writeDeleteProtocol(m_table, maid, asg, guid,
                                                              QStringLiteral("-"),
                                                              QStringLiteral("-"), 0);
                           });
    if (alive && isVisible())
        close();
}

void frmMaZuordnung::btnCancel_Click()
{
    close();
}

void frmMaZuordnung::reject()
{
    Navigation::setGotoID(QString());
    Navigation::setGotoNew(false);
    const bool closing = unloadRequested();
    if (closing)
        m_chosen.clear();
    // The excavation window shows the staff list as it is now.
    for (const Navigation::OpenWindow &w : Navigation::openWindows()) {
        QWidget *content = w.content.data();
        if (content && (content->inherits("frmAsgEingabe")
                        || content->objectName() == QLatin1String("frmAsgEingabe")))
            QMetaObject::invokeMethod(content, "MAListFuellen");
    }
    if (!closing)
        return;
    QDialog::reject();
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

#include "moc_frmMaZuordnung.cpp"
