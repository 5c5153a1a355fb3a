#include "frmQuellenBezug.h"

#include "frmQuellenBezug_queries.h"

#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_sourcelinkkinds.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The dialog shows, checks and writes the links of one source and one kind;
// a new link is audited under the table's own spelling, a deleted one (and
// its deletion-log row) under "tbQuellenbezug".
const AssignmentDialog::LinkKind kLinks{
    "tbQuellenBezug",        "QuellenID",      "BezugID", "", 7, true, false, true,
    "QuellenBezugKategorie", "tbQuellenbezug", true};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &r,
                  bool rightAligned)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    if (rightAligned)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

frmQuellenBezug::frmQuellenBezug(QWidget *parent) : AssignmentDialog(kLinks, new DataCombo, parent)
{
    setObjectName(QStringLiteral("frmQuellenBezug"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(Twips::size(5760, 2400));
    Label2 = makeLabel(this, "Label2", QStringLiteral("Quellen Name:"),
                       Twips::rect(120, 240, 1335, 255), true);
    lblQuellName =
        makeLabel(this, "lblQuellName", QString(), Twips::rect(1560, 240, 3960, 255), false);
    Label3 = makeLabel(this, "Label3", QStringLiteral("Bezugskategorie:"),
                       Twips::rect(120, 600, 1335, 255), true);
    lblBezKategorie =
        makeLabel(this, "lblBezKategorie", QString(), Twips::rect(1560, 600, 3960, 255), false);
    Label4 =
        makeLabel(this, "Label4", QStringLiteral("Name:"), Twips::rect(120, 1020, 1335, 255), true);
    QFont bold = font();
    bold.setBold(true);
    lblQuellName->setFont(bold);
    lblBezKategorie->setFont(bold);

    dbcQuellBezug = static_cast<DataCombo *>(m_list);
    dbcQuellBezug->setObjectName(QStringLiteral("dbcQuellBezug"));
    dbcQuellBezug->setGeometry(Twips::rect(1560, 960, 3960, 330));
    connect(dbcQuellBezug, &DataCombo::Change, this,
            [this] { selBezugID = dbcQuellBezug->boundText(); });

    cmdSetLinkedObj = new QPushButton(u("erweiterte Vernküpfung..."), this);
    cmdSetLinkedObj->setObjectName(QStringLiteral("cmdSetLinkedObj"));
    cmdSetLinkedObj->setAutoDefault(false);
    cmdSetLinkedObj->setGeometry(Twips::rect(120, 1680, 2175, 375));
    cmdSetLinkedObj->setVisible(false);
    connect(cmdSetLinkedObj, &QPushButton::clicked, this, [this] { cmdSetLinkedObj_Click(); });

    placeButtons(3000, 1680, 4200, 120);
    Twips::fitCaption(cmdSetLinkedObj);
}

frmQuellenBezug::~frmQuellenBezug() = default;

void frmQuellenBezug::Form_Load()
{
    // The kind decides which links the dialog opens, so it is read first.
    m_linkKind = Navigation::gotoKategorie();
    QPointer<frmQuellenBezug> alive(this);
    AssignmentDialog::Form_Load();
    if (!alive)
        return;
    // A new link has nothing to link further yet.
    if (UpdateModus)
        cmdSetLinkedObj->setVisible(false);
    Navigation::resetStatus();
    if (rs.isOpen())
        Navigation::showCountRs(rs, 0);
}

qint32 frmQuellenBezug::readContextID() const
{
    return Navigation::gotoID().toInt();
}

qint32 frmQuellenBezug::linkToShow() const
{
    return Navigation::gotoSubID();
}

qint32 frmQuellenBezug::rightsExcavation() const
{
    // The source's own excavation, as the source window tests it before it
    // opens the dialog.
    return Navigation::getQuellAsg(contextID());
}

void frmQuellenBezug::fillLabels()
{
    lblQuellName->setText(Navigation::QNrSuchen(QString::number(contextID()), 3));
    lblQuellName->repaint();
    initializeButtons();
}

void frmQuellenBezug::initializeButtons()
{
    btnDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
}

void frmQuellenBezug::fillChoiceList()
{
    fillDbcBezID();
}

void frmQuellenBezug::fillDbcBezID()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillDbcBezID()"));
    if (SourceLink::isKind(m_linkKind)) {
        scope.step([&] {
            // The source's own excavation, not the one the program works in;
            // without a source every excavation's records are offered.
            const qint32 asg = contextID() != 0 ? Navigation::getQuellAsg(contextID()) : 0;
            sqlRecord = Navigation::executeSQL(SourceLinkQueries::candidatesSql(m_linkKind, asg));
        });
        scope.step([&] {
            dbcQuellBezug->setRowSource(sqlRecord, QStringLiteral("Name"),
                                        SourceLinkQueries::candidateIdColumn(m_linkKind));
        });
        lblBezKategorie->setText(SourceLinkQueries::kindCaption(m_linkKind));
        if (SourceLinkQueries::hasExtendedLinking(m_linkKind))
            cmdSetLinkedObj->setVisible(true);
    } else {
        dbcQuellBezug->clearRows();
    }
    scope.step([&] { dbcQuellBezug->setBoundText(QString::number(Navigation::gotoSubID())); });
}

bool frmQuellenBezug::noLinkAtAll()
{
    return !onRow(rs);
}

bool frmQuellenBezug::leseDaten()
{
    // A new link keeps what the candidate filling preselected.
    if (UpdateModus)
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    scope.step([&] {
        const FieldValue id = onRow(rs) ? rs.field(QStringLiteral("BezugID")) : FieldValue();
        dbcQuellBezug->setBoundText(Navigation::isEmptyValue(id) ? QStringLiteral("0")
                                                                 : QString::number(id.toLong()));
    });
    return false;
}

bool frmQuellenBezug::choiceMatched() const
{
    return !dbcQuellBezug->text().isEmpty() && dbcQuellBezug->isMatched();
}

QString frmQuellenBezug::missingChoiceText() const
{
    return QStringLiteral("Bitte das Feld richtig ausfüllen.\r\nDrücken Sie OK, um es zu "
                          "wiederholen.\r\nDrücken Sie Abbrechen, um das Fenster zu schliessen.");
}

QString frmQuellenBezug::deleteText() const
{
    return QStringLiteral("Möchten Sie diesen Bezug der Quelle löschen?");
}

qint32 frmQuellenBezug::rowValue(const char *column) const
{
    if (onRow(rs))
        return rs.field(QLatin1String(column)).toLong();
    // A stored link the list no longer shows: the values it was stored with.
    return qstrcmp(column, "QuellenID") == 0 ? contextID() : chosenID();
}

void frmQuellenBezug::setLinkedObj()
{
    SourceLinkQueries::runLinking(SourceLinkQueries::extendedQuestion(m_linkKind),
                                  SourceLinkQueries::extendedSteps(m_linkKind),
                                  rowValue("QuellenID"), rowValue("BezugID"));
}

void frmQuellenBezug::linkLagedaten()
{
    SourceLinkQueries::runLinking(SourceLinkQueries::locationQuestion(m_linkKind),
                                  SourceLinkQueries::locationSteps(m_linkKind),
                                  rowValue("QuellenID"), rowValue("BezugID"));
}

void frmQuellenBezug::afterLinkStored()
{
    linkLagedaten();
}

void frmQuellenBezug::cmdSetLinkedObj_Click()
{
    setLinkedObj();
    close();
}

void frmQuellenBezug::clearContext()
{
    if (sqlRecord.isOpen())
        sqlRecord.close();
    UpdateModus = false;
    selBezugID.clear();
    Navigation::setGotoSubID(0);
    Navigation::setGotoKategorie(0);
    AssignmentDialog::clearContext();
}

#include "moc_frmQuellenBezug.cpp"
