#include "clsStratum.h"

#include "core/SedimoError.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QTextCursor>
#include <QTextEdit>

const QString clsStratum::selfRelationMessage =
    QStringLiteral("Fehler!: Der Befund kann keinen Bezug zu sich selbst haben.");

namespace {

const QString kVorgaengerText = QString::fromUtf8("Vorgänger");
const QString kNachfolgerText = QStringLiteral("Nachfolger");
const QString kGleichzeitige = QStringLiteral("Gleichzeitige");
const QString kGleiche = QStringLiteral("Gleiche");

// The list of the own feature that receives the related id, and the list of
// the related feature that receives the own id; null for a kind outside the
// four parents.
struct Lists
{
    QList<qint32> *own = nullptr;
    QList<qint32> *related = nullptr;
};
Lists listsFor(const QString &parent, clsStratum::stratus &own, clsStratum::stratus &related)
{
    if (parent == kVorgaengerText)
        return {&own.Nach, &related.Vor};
    if (parent == kNachfolgerText)
        return {&own.Vor, &related.Nach};
    if (parent == kGleichzeitige)
        return {&own.Gleichzeitig, &related.Gleichzeitig};
    if (parent == kGleiche)
        return {&own.Gleich, &related.Gleich};
    return {};
}

} // namespace

clsStratum::clsStratum(QTextEdit *report) : m_report(report) {}

bool clsStratum::initialize(qint32 Bfn1, qint32 Bfn2, qint32 Beziehung)
{
    m_bfn1 = Bfn1;
    m_bfn2 = Bfn2;
    m_bez = Beziehung;
    m_stratumOK = false;
    return true;
}

QList<qint32> clsStratum::parseList(const QString &stored)
{
    QList<qint32> out;
    for (const QStringView part : QStringView(stored).split(QLatin1Char(','))) {
        if (part.trimmed().isEmpty())
            continue;
        out << part.trimmed().toInt();
    }
    return out;
}

QString clsStratum::joinList(const QList<qint32> &ids)
{
    QString out = QStringLiteral(""); // an emptied list is stored as "", never Null
    for (const qint32 id : ids) {
        if (id == 0)
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += QString::number(id);
    }
    return out;
}

clsStratum::stratus clsStratum::fuelleStratum(qint32 Bfn)
{
    stratus s;
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbStratum WHERE BfnID = ?"),
                                          QVariantList{Bfn});
    if (!rs.isOpen())
        throw SedimoError(91, QStringLiteral("Die Stratum-Liste konnte nicht gelesen werden."),
                          QStringLiteral("clsStratum"));
    if (m_listColumns.isEmpty() && rs.fieldCount() >= 7)
        for (int i = 3; i <= 6; ++i)
            m_listColumns << rs.fieldInfo(i).name;
    if (!rs.isEOF()) {
        s.ID = rs.field(1).toLong();
        s.Name = rs.field(2).toString();
        s.Vor = parseList(rs.field(3).toString());
        s.Gleichzeitig = parseList(rs.field(4).toString());
        s.Gleich = parseList(rs.field(5).toString());
        s.Nach = parseList(rs.field(6).toString());
    }
    rs.close();
    return s;
}

QString clsStratum::getBeziehung(qint32 StratBeziehung)
{
    auto it = m_parents.constFind(StratBeziehung);
    if (it != m_parents.constEnd())
        return *it;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT p.AuswahlKategorie FROM tbAuswahl k INNER JOIN tbAuswahl p "
                       "ON p.AuswahlID = k.AuswahlNr WHERE k.AuswahlID = ?"),
        QVariantList{StratBeziehung});
    QString parent;
    if (rs.isOpen()) {
        if (!rs.isEOF())
            parent = rs.field(0).toString();
        rs.close();
    }
    m_parents.insert(StratBeziehung, parent);
    return parent;
}

void clsStratum::writeStratus(const stratus &s)
{
    if (s.ID == 0 || m_listColumns.size() != 4)
        throw SedimoError(3021, QStringLiteral("Für den Befund gibt es keine Stratum-Zeile."),
                          QStringLiteral("clsStratum"));
    const QString sql = QStringLiteral("UPDATE tbStratum SET ") + m_listColumns[0] +
                        QStringLiteral(" = ?, ") + m_listColumns[1] + QStringLiteral(" = ?, ") +
                        m_listColumns[2] + QStringLiteral(" = ?, ") + m_listColumns[3] +
                        QStringLiteral(" = ? WHERE BfnID = ?");
    Navigation::UpdateSQL(sql, QVariantList{joinList(s.Vor), joinList(s.Gleichzeitig),
                                            joinList(s.Gleich), joinList(s.Nach), s.ID});
}

void clsStratum::report(const QString &line)
{
    if (!m_report)
        return;
    // Only an exact repeat of a line is left out; a line about feature 12
    // must not hide one about feature 123 or the other way round.
    if (m_report->toPlainText().split(QLatin1Char('\n')).contains(line))
        return;
    QTextCursor cursor = m_report->textCursor();
    cursor.insertText(line + QLatin1Char('\n'));
    m_report->setTextCursor(cursor);
}

QString clsStratum::pruefeStratum()
{
    if (m_bfn1 == m_bfn2)
        return selfRelationMessage;
    m_stratumOK = true;
    const QString parent = getBeziehung(m_bez);
    stratus own = fuelleStratum(m_bfn1);
    stratus related = fuelleStratum(m_bfn2);
    const Lists lists = listsFor(parent, own, related);
    if (!lists.own)
        return QString();
    QString result;
    // The related row was just read and nothing has been written since.
    if (!checkAgainst(m_bfn1, parent, m_bfn2, related))
        result = QStringLiteral("Fehler!");
    if (!lists.own->contains(m_bfn2))
        lists.own->append(m_bfn2);
    if (!lists.related->contains(m_bfn1))
        lists.related->append(m_bfn1);
    writeStratus(own);
    writeStratus(related);
    return result;
}

bool clsStratum::checkEinzelStratus(qint32 BfnID1, const QString &kurzBeziehung, qint32 BfnID2)
{
    return checkAgainst(BfnID1, kurzBeziehung, BfnID2, fuelleStratum(BfnID2));
}

bool clsStratum::checkAgainst(qint32 BfnID1, const QString &kurzBeziehung, qint32 BfnID2,
                              const stratus &related)
{
    const QString key = QString::number(BfnID1) + kurzBeziehung + QString::number(BfnID2);
    if (m_callIDStack.contains(key))
        return false;
    m_callIDStack.insert(key);

    // The own feature may stand only in the one list of the related feature
    // that this relation itself puts it into.
    QList<const QList<qint32> *> contradicting;
    if (kurzBeziehung == kVorgaengerText)
        contradicting = {&related.Nach, &related.Gleich, &related.Gleichzeitig};
    else if (kurzBeziehung == kNachfolgerText)
        contradicting = {&related.Gleichzeitig, &related.Vor, &related.Gleich};
    else if (kurzBeziehung == kGleichzeitige)
        contradicting = {&related.Vor, &related.Nach, &related.Gleich};
    else if (kurzBeziehung == kGleiche)
        contradicting = {&related.Vor, &related.Nach, &related.Gleichzeitig};
    else
        return m_stratumOK;

    bool contradicts = false;
    for (const QList<qint32> *list : contradicting)
        contradicts = contradicts || list->contains(BfnID1);
    if (!contradicts) {
        m_stratumOK = true;
        return true;
    }
    const QString ownNr = Navigation::bfnNrSuchen(QString::number(BfnID1), 2);
    const QString relatedNr = Navigation::bfnNrSuchen(QString::number(BfnID2), 2);
    report(QStringLiteral("Sie haben einen Widerspruch bei Befund ") + ownNr +
           QStringLiteral(" und Befund ") + relatedNr);
    m_stratumOK = false;
    return false;
}

QString clsStratum::deleteStratum()
{
    const QString parent = getBeziehung(m_bez);
    stratus own = fuelleStratum(m_bfn1);
    stratus related = fuelleStratum(m_bfn2);
    const Lists lists = listsFor(parent, own, related);
    if (lists.own) {
        lists.own->removeOne(m_bfn2);
        lists.related->removeOne(m_bfn1);
    }
    writeStratus(own);
    writeStratus(related);
    return QString();
}
