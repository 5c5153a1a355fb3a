/*
 * Reads backup XML into BackupNode trees and drives the export against the test database.
 * readBackup and VeldamarFixture::read both end in readBackupBytes, where readElement builds the
 * tree and passes attribute values and texts through one shared Renamer. The fixture's methods
 * insert rows, set the run's case id and leader, and script the dialog answers before an export
 * starts. Navigation and mExportDB hold that state outside the fixture object, so SetUp clears it
 * and TearDown takes the progress window and the replaced calls out again.
 */
#include "VeldamarFixture.h"

#include "register/VeldamarDocument.h"
#include "register/mExportDB_veldamar.h"

#include "core/Navigation_progress.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

// A missing attribute gives a null string, which compares equal to an empty value; attributeNames
// tells the two apart.
QString BackupNode::attribute(const QString &attrName) const
{
    for (const auto &a : attributes)
        if (a.first == attrName)
            return a.second;
    return QString();
}

const BackupNode &BackupNode::child(const QString &childName) const
{
    // Static, so the reference returned for a missing child stays valid and lookups can be chained
    // without a check in between.
    static const BackupNode none;
    for (const BackupNode &c : children)
        if (c.name == childName)
            return c;
    return none;
}

QStringList BackupNode::childNames() const
{
    QStringList names;
    for (const BackupNode &c : children)
        names << c.name;
    return names;
}

QStringList BackupNode::attributeNames() const
{
    QStringList names;
    for (const auto &a : attributes)
        names << a.first;
    return names;
}

namespace {
// Maps run-made ids to stable names. The same id gets the same name each time, so references
// inside a backup can still be followed: the first new id becomes G1, its repeats stay G1, the
// next new one becomes G2. Known ids are compared exactly, including case and without braces.
struct Renamer
{
    QSet<QString> known;
    QHash<QString, QString> names;
    QString operator()(const QString &value)
    {
        static const QRegularExpression guidForm(QStringLiteral(
            "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
        if (known.contains(value) || value == QStringLiteral("00000000-0000-0000-0000-000000000000") ||
            !guidForm.match(value).hasMatch())
            return value;
        auto it = names.find(value);
        // The size is taken before the insert, hence the + 1 that starts the numbering at G1.
        if (it == names.end())
            it = names.insert(value, QStringLiteral("G") + QString::number(names.size() + 1));
        return it.value();
    }
};

// Expects the reader on a start element and leaves it on the matching end element, which is what
// lets the recursion continue with the next sibling. On malformed input atEnd() turns true and
// each level returns what it has so far.
BackupNode readElement(QXmlStreamReader &r, Renamer &rename)
{
    BackupNode n;
    n.name = r.qualifiedName().toString();
    for (const QXmlStreamAttribute &a : r.attributes())
        n.attributes.append({a.qualifiedName().toString(), rename(a.value().toString())});
    // Namespace declarations are no attributes to the reader; the backup's
    // one declaration stands first, where the file writes it.
    for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations())
        n.attributes.prepend({QStringLiteral("xmlns:") + d.prefix().toString(),
                              d.namespaceUri().toString()});
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            n.children.append(readElement(r, rename));
        else if (r.isCharacters())
            n.text += r.text().toString();
        else if (r.isEndElement())
            break;
    }
    // The reader may deliver one text in several pieces, so an id is only recognisable once all
    // are joined. An element's own text is therefore numbered after its attributes and its
    // children.
    n.text = rename(n.text);
    return n;
}
} // namespace

BackupNode readBackupBytes(const QByteArray &bytes, const QSet<QString> &knownIds)
{
    QXmlStreamReader r(bytes);
    // A new Renamer for each backup: numbering restarts at G1, so two backups with different new
    // ids in the same places read alike.
    Renamer rename{knownIds, {}};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            BackupNode root = readElement(r, rename);
            // Not fatal: the test is marked failed, and the part of the tree read so far is still
            // returned.
            EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
            return root;
        }
    }
    ADD_FAILURE() << "no root element: " << r.errorString().toStdString();
    return {};
}

BackupNode readBackup(const QString &path, const QSet<QString> &knownIds)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no backup at " << path.toStdString();
        return {};
    }
    return readBackupBytes(f.readAll(), knownIds);
}

void VeldamarFixture::SetUp()
{
    FullSchemaDbTest::SetUp();
    // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked for
    // here. GoogleTest still calls TearDown afterwards, which must therefore cope with a setup
    // that stopped here.
    if (IsSkipped() || HasFatalFailure())
        return;
    Navigation::installProgressWindow(progress.service());
    Navigation::setStopAusgabe(false);
    mExportDB::setAktVorgangID(QString());
    mExportDB::setAktGrabungsleiter(QString());
}

void VeldamarFixture::TearDown()
{
    for (int n = 1; n <= mExportDB::kVeldamarCalls; ++n)
        mExportDB::setVeldamarCallForTests(n, {});
    // The installed service comes from the progress member, so it is taken out before the fixture
    // object goes away.
    Navigation::installProgressWindow({});
    Navigation::setStopAusgabe(false);
    mExportDB::releaseVeldamarLists();
    FullSchemaDbTest::TearDown();
}

void VeldamarFixture::addExcavation(const Excavation &e)
{
    // An invalid QVariant carries no type, so it is bound as a null of type QString instead; the
    // default remark goes this way.
    const auto value = [](const QVariant &v) { return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString)); };
    ASSERT_EQ(Navigation::UpdateSQL(
                  QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAusgraeber, mGUID, "
                                 "LastChange, AsgBemerkung) VALUES (?, ?, ?, ?, ?, ?)"),
                  {e.id, e.name, value(e.leader), value(e.guid), value(e.lastChange), value(e.remark)}),
              Navigation::UpdateResult::Done);
}

void VeldamarFixture::addSevenAndEight(const QString &guid8, const QString &leader)
{
    addExcavation({});
    // Excavation 8 keeps the default leader and change date; the leader argument is set for the
    // run, not stored in either row.
    Excavation eight;
    eight.id = 8;
    eight.name = QStringLiteral("Grabung 8");
    eight.guid = guid8;
    addExcavation(eight);
    mExportDB::setAktVorgangID(QStringLiteral("CASE"));
    mExportDB::setAktGrabungsleiter(leader);
}

// Gives one entry per row, an empty one where the child is missing, so positions still match the
// rows.
QStringList VeldamarFixture::texts(const BackupNode &section, const char *child)
{
    QStringList out;
    for (const BackupNode &r : section.children)
        out << r.child(QString::fromUtf8(child)).text;
    return out;
}

void VeldamarFixture::exec(const QString &sql, const QVariantList &binds)
{
    ASSERT_EQ(Navigation::UpdateSQL(sql, binds), Navigation::UpdateResult::Done)
        << sql.toStdString();
}

QSet<QString> VeldamarFixture::knownIds()
{
    QSet<QString> ids;
    for (const char *table : {"tbAusgrab", "tbSchnitt", "tbFlaeche", "tbBefund", "tbBfnKomplex",
                              "tbBfnKomplexzuordnung", "tbBauphase", "tbTagebuch", "tbStrat",
                              "tbFundGrp", "tbEFund", "tbQuelle",
                              "tbQuellenBezug"}) {
        Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT mGUID FROM ") +
                                              QLatin1String(table));
        // Braces are removed because Renamer compares with the bare form. A table whose recordset
        // is not open adds nothing.
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            ids << rs.field(0).toString().remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    }
    return ids;
}

BackupNode VeldamarFixture::read(const VeldamarDocument &doc)
{
    return readBackupBytes(doc.toUtf8(), knownIds());
}

QString VeldamarFixture::chosenFolder(const QString &name)
{
    // The folder is made first because canonicalPath() returns an empty string for a path that
    // does not exist.
    QDir(dataDir()).mkpath(name);
    return QDir(dataDir()).canonicalPath() + QLatin1Char('/') + name;
}

void VeldamarFixture::runExport(qint32 asgId, const QString &folder, bool expectMessage)
{
    QStringList lines{QStringLiteral("folder: ") + folder};
    if (expectMessage)
        lines << QStringLiteral("msgbox: OK");
    // The answers must be in place before the export asks for them. The expected result is 0 with
    // or without a closing message.
    script(lines);
    EXPECT_EQ(mExportDB::exportVeldamar(asgId), 0);
}

// With folder /d and a = "Grabung7 Nord" this gives /d/Grabung7 Nord/Grabung7
// Nord_datensicherung/Grabung7 Nord_datensicherung.xml.
QString VeldamarFixture::backupPath(const QString &folder, const QString &a)
{
    return folder + QLatin1Char('/') + a + QLatin1Char('/') + a +
           QStringLiteral("_datensicherung/") + a + QStringLiteral("_datensicherung.xml");
}

// Excavation 7 must already be stored, with the default name: "Grabung/7: Nord" becomes "Grabung7
// Nord" in the paths, without slash and colon.
VeldamarFixture::TwoExports VeldamarFixture::exportTwiceCheckingTheFirst()
{
    TwoExports e;
    const QString first = chosenFolder(QStringLiteral("eins"));
    const QString second = chosenFolder(QStringLiteral("zwei"));
    runExport(7, first);
    runExport(7, second);
    e.xmllint = outsideChecker(QStringLiteral("xmllint"));
    e.python = outsideChecker(QStringLiteral("/usr/bin/python3"));
    // Both exports have run by now, so they are tested even where the tools are missing.
    if (e.xmllint.isEmpty() || e.python.isEmpty())
        return e;
    e.first = backupPath(first, QStringLiteral("Grabung7 Nord"));
    e.second = backupPath(second, QStringLiteral("Grabung7 Nord"));
    EXPECT_EQ(schemaErrors(e.xmllint, e.first), QString());
    e.ready = true;
    return e;
}

QString VeldamarFixture::schemaErrors(const QString &xmllint, const QString &file)
{
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                      testDataPath("/veldamar_backup.xsd"), file});
    // Waits up to 30 seconds; a program that could not be started ends here too.
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    const QString said = QString::fromUtf8(p.readAllStandardError());
    // An empty result means the file passed, so a failure without any error output needs a text of
    // its own.
    return said.isEmpty() ? QStringLiteral("xmllint failed") : said;
}
