#pragma once

#include "testsupport/ProgressStandIn.h"
#include "testsupport/TestDb.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <ostream>

class VeldamarDocument;

// Texts in failure messages as readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// An element of a backup as a reader sees it: attributes in file order, its
// text, its children in order.
struct BackupNode
{
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    QList<BackupNode> children;

    QString attribute(const QString &attrName) const;
    // The first child of that name; an empty node (no name) when missing.
    const BackupNode &child(const QString &childName) const;
    QStringList childNames() const;
    QStringList attributeNames() const;
};

// A backup read with QXmlStreamReader; the root element. Identifiers the run
// made (a GUID form that is none of the known ids) are renamed G1, G2, ... in
// the order they first appear, so that expectations can name them.
BackupNode readBackup(const QString &path, const QSet<QString> &knownIds = {});
BackupNode readBackupBytes(const QByteArray &bytes, const QSet<QString> &knownIds = {});

// The database with excavations, the progress window stand-in, the export
// state cleared and the program's own writers in every call.
class VeldamarFixture : public FullSchemaDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    struct Excavation
    {
        qint32 id = 7;
        QString name = QStringLiteral("Grabung/7: Nord");
        QVariant leader = QStringLiteral("O'Brien & <Söhne>");
        QVariant guid = QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
        QVariant lastChange = QStringLiteral("2011-03-07 14:05:09");
        QVariant remark = QVariant();
    };
    void addExcavation(const Excavation &e);
    // Excavation 7 as Excavation gives it and excavation 8 "Grabung 8" with
    // guid8; the run's case id "CASE" and the leader.
    void addSevenAndEight(const QString &guid8, const QString &leader);
    // The text of the child element of each row of a section.
    static QStringList texts(const BackupNode &section, const char *child);
    // A statement that must succeed.
    void exec(const QString &sql, const QVariantList &binds = {});
    // The stored ids a backup names (the records' mGUID without braces).
    QSet<QString> knownIds();
    // The document as read back, with those ids known.
    BackupNode read(const VeldamarDocument &doc);

    // A chosen folder inside the data folder (created).
    QString chosenFolder(const QString &name = QStringLiteral("ausgabe"));
    // The export run with the folder dialog answered by folder ("" cancels)
    // and the closing message confirmed when one is expected.
    void runExport(qint32 asgId, const QString &folder, bool expectMessage = true);
    // The backup file a run writes for the file-name form a below folder.
    static QString backupPath(const QString &folder, const QString &a);

    // xmllint (a path from outsideChecker) on a backup against the test
    // schema: what it reports, "" when the file passes.
    static QString schemaErrors(const QString &xmllint, const QString &file);

    // Excavation 7 exported twice, into "eins" and "zwei", the first backup
    // checked against the schema. ready is false (and nothing checked) when
    // xmllint or python3 is missing.
    struct TwoExports
    {
        bool ready = false;
        QString xmllint, python, first, second;
    };
    TwoExports exportTwiceCheckingTheFirst();

    ProgressStandIn progress;
};
