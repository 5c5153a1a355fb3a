// Writing the members of an exchange file: each member's rows as its file,
// with the source files, thumbnails and property pictures they name.
#include "frmImEx.h"

#include "frmImEx_members.h"
#include "frmImEx_state.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_auditlog.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mHelpPic_thumbrule.h"
#include "core/modShellKill.h"

#include <QFile>
#include <QFileInfo>

namespace {

using ImExMembers::Member;
using ImExMembers::OnFail;

const QString kMembersModule = QStringLiteral("frmImEx");
const QString kCopyFolder = QStringLiteral("QuellenExport");

// The source archive, "" when there is none (the setting "False" says so):
// then nothing is looked up in it.
QString sourceArchive()
{
    const QString archive = Module1::quellenarchivPath;
    return archive == QLatin1String("False") ? QString() : archive;
}

// A picture's thumbnail: its name without the last four characters (the
// extension) followed by "T.jpg"; "" for a name too short to have one.
QString thumbnailOf(const QString &name)
{
    return mHelpPic::thumbName(name);
}

// A plain copy that replaces a file of the same name; Qt writes it under a
// temporary name first, so a failed copy leaves no half file.
void copyReplacing(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to) && !QFile::remove(to))
        throw SedimoError::fileAccess(to, kMembersModule);
    if (!QFile::copy(from, to))
        throw SedimoError::fileAccess(to, kMembersModule);
}

// One call of ExportData: the members of one category, written in turn.
class MemberWriter
{
public:
    MemberWriter(ErrPtnr::Scope &scope, const QString &exportPath, const QString &targetPath,
                 const QString &filter, bool server, bool backup)
        : m_scope(scope), m_exportPath(exportPath), m_targetPath(targetPath), m_filter(filter),
          m_server(server), m_backup(backup)
    {
    }

    // False when the category ends here (or the user left the procedure).
    bool write(const Member &m);

private:
    QString copyFolder() const { return m_targetPath + kCopyFolder + QLatin1Char('/'); }
    ImExMembers::QueryContext contextFor(const Member &m) const;
    void copySources(Recordset &rs);
    void copyPropertyPictures(Recordset &rs);
    void copySource(qint32 id, bool serverCopies);

    ErrPtnr::Scope &m_scope;
    QString m_exportPath;
    QString m_targetPath;
    QString m_filter;
    bool m_server;
    bool m_backup;
};

ImExMembers::QueryContext MemberWriter::contextFor(const Member &m) const
{
    const frmImEx::State &s = frmImEx::state();
    ImExMembers::QueryContext c;
    c.filter = m_filter;
    // Read as each query is built, as the window shows them then.
    c.dated = s.chkDate && m.rule != ImExMembers::DateRule::None;
    c.since = QDateTime(s.dateBis, QTime(0, 0));
    c.auditSince = Module1::auditClockNow().addDays(-Module1::getDaysToKeepProt());
    return c;
}

bool MemberWriter::write(const Member &m)
{
    bool wanted = false;
    m_scope.step([&] { wanted = m.when(); });
    if (m_scope.left())
        return false;
    if (!wanted)
        return true;

    Recordset rs;
    m_scope.step([&] {
        const ImExMembers::Statement s = ImExMembers::statementOf(m, contextFor(m));
        rs = Navigation::executeSQL(s.sql, s.binds);
    });
    if (m_scope.left())
        return false;
    const bool goOn = m.onFail == OnFail::Next || m.onFail == OnFail::NoTest;
    if (m.onFail == OnFail::EndWhenEmpty && (!rs.isOpen() || isEmptySet(rs)))
        return false;
    if (m.onFail != OnFail::NoTest && !rs.isOpen())
        return goOn;

    // An earlier member of that name goes first: should this save fail, no
    // stale member is left to be passed on in its place.
    const QString path = m_exportPath + QLatin1String(m.file);
    m_scope.step([&] {
        if (Navigation::FileExists(path))
            modShellKill::shellDeleteFiles(path);
    });
    if (m_scope.left())
        return false;
    const bool saved = m_scope.step([&] {
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(kMembersModule);
        RowsetXml::save(rs, path);
    });
    if (m_scope.left())
        return false;
    if (!saved)
        return goOn;
    frmImEx::state().exportedCount += 1;

    const QString table = QLatin1String(m.table);
    if (table == QLatin1String("tbQuelle"))
        copySources(rs);
    else if (table == QLatin1String("tbFndEigenschaftenBild"))
        copyPropertyPictures(rs);
    rs.close();
    return !m_scope.left();
}

void MemberWriter::copySources(Recordset &rs)
{
    // Only the Oracle server keeps copies of thumbnails; a database that
    // keeps them is treated as that server, also where tests switch it on.
    const bool serverCopies = mDBHelper::keepsServerCopies();
    const bool fileDatabase = Module1::dbKind() == 0 && !serverCopies;
    if (isEmptySet(rs) || !frmImEx::state().chkBilder || (m_server && fileDatabase) || m_backup)
        return;
    m_scope.step([&] { Module1::createDir(m_targetPath + kCopyFolder); });
    if (m_scope.left())
        return;
    if (!m_server) {
        DialogService::msgBox(QStringLiteral("Die Quellen werden in den Unterordner ") + copyFolder() +
                              QStringLiteral(" kopiert.") + kCrLf +
                              QStringLiteral("Dieser Ordner muss mit der Exportdatei weitergegeben "
                                             "werden."),
                              MsgStyle::OKOnly);
    }
    rs.moveFirst();
    while (!rs.isEOF() && !m_scope.left()) {
        m_scope.step([&] { copySource(Module1::nzLong(rs.field(QStringLiteral("QuelleID"))), serverCopies); });
        rs.moveNext();
    }
}

void MemberWriter::copySource(qint32 id, bool serverCopies)
{
    // The stored name is joined to the archive and to the copy folder: one
    // naming a folder would read or write outside them.
    const QString storedName = Navigation::getQuellFullName(id, true, false);
    if (!Navigation::isBareQuellName(storedName))
        return;
    const QString full = Navigation::getQuellFullName(id, false, false);
    const qsizetype cut =
        std::max(full.lastIndexOf(QLatin1Char('/')), full.lastIndexOf(QLatin1Char('\\')));
    const QString folder = full.left(cut + 1);
    const QString fileName = full.mid(cut + 1);
    if (!m_server && Navigation::isBareQuellName(fileName) &&
        Navigation::FileExists(folder + fileName))
        copyReplacing(folder + fileName, copyFolder() + fileName);

    const QString thumbnail = thumbnailOf(storedName);
    if (thumbnail.isEmpty())
        return;
    const QString archive = sourceArchive();
    const bool inArchive = !archive.isEmpty() && Navigation::FileExists(archive + thumbnail);
    if (m_server && serverCopies) {
        // The synchronisation with the server restores a missing thumbnail
        // in the archive and copies nothing.
        if (!archive.isEmpty() && !inArchive)
            mDBHelper::saveBLOB(archive + thumbnail, id, mDBHelper::BlobThumbnail);
        return;
    }
    const QString target = copyFolder() + thumbnail;
    if (inArchive) {
        copyReplacing(archive + thumbnail, target);
    } else if (serverCopies) {
        // The stored copy never overwrites: an earlier copy goes first.
        if (QFileInfo::exists(target) && !QFile::remove(target))
            throw SedimoError::fileAccess(target, kMembersModule);
        mDBHelper::saveBLOB(target, id, mDBHelper::BlobThumbnail);
    }
}

void MemberWriter::copyPropertyPictures(Recordset &rs)
{
    // The synchronisation and the server backup always take them; an
    // exchange file only with its sources.
    if (isEmptySet(rs) || (!m_server && !frmImEx::state().chkBilder))
        return;
    m_scope.step([&] { Module1::createDir(m_targetPath + kCopyFolder); });
    if (m_scope.left())
        return;
    if (!m_server) {
        DialogService::msgBox(QStringLiteral("Die Fundeigenschaftenbilder liegen in dem "
                                             "Unterordner ") +
                                  copyFolder() + QStringLiteral(".") + kCrLf +
                                  QStringLiteral("Dieser Ordner muss mit der Exportdatei "
                                                 "weitergegeben werden."),
                              MsgStyle::OKOnly);
    }
    const QString archive = sourceArchive();
    rs.moveFirst();
    while (!rs.isEOF() && !m_scope.left()) {
        m_scope.step([&] {
            const QString name =
                Module1::nzValue(rs.field(QStringLiteral("EigenschaftPicPath"))).toString();
            if (archive.isEmpty() || !Navigation::isBareQuellName(name))
                return;
            if (Navigation::FileExists(archive + name))
                copyReplacing(archive + name, copyFolder() + name);
            const QString thumbnail = thumbnailOf(name);
            if (!thumbnail.isEmpty() && Navigation::FileExists(archive + thumbnail))
                copyReplacing(archive + thumbnail, copyFolder() + thumbnail);
        });
        rs.moveNext();
    }
}

} // namespace

void frmImEx::ExportData(qint16 kat, const QString &sExportPath, const QString &sZielPath,
                         const QString &sAsgFilter, bool bServer, bool bBackup)
{
    ErrPtnr::Scope scope(kMembersModule,
                         QStringLiteral("Public Sub ExportData(kat As Integer, sExportPath As "
                                        "String, sZielPath As String, sAsgFilter As String, "
                                        "bServer As Boolean, bBackup As Boolean)"));
    scope.param(QStringLiteral("kat"), FieldValue(qint32(kat)));
    MemberWriter writer(scope, sExportPath, sZielPath, sAsgFilter, bServer, bBackup);
    for (const Member *m : ImExMembers::ofCategory(kat)) {
        if (!writer.write(*m))
            break;
    }
}
