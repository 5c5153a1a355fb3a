// sedimo_mktemplate <folder>: creates the template database pair Kelvasa.mdb
// and KelvasaStamm.mdb from the schema definition in the folder (made when
// missing). Existing files are refused. Prints how long it took.
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/db/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Aufruf: sedimo_mktemplate <Ordner>\n");
        return 2;
    }
    const QString folder = args.at(1);
    QElapsedTimer timer;
    timer.start();
    try {
        if (!QDir().mkpath(folder))
            throw SedimoError::fileAccess(folder, QStringLiteral("sedimo_mktemplate"));
        const QDir dir(folder);
        ConnectionParams p;
        p.mainFile = dir.filePath(QStringLiteral("Kelvasa.mdb"));
        p.stammFile = dir.filePath(QStringLiteral("KelvasaStamm.mdb"));
        Schema::createFileDatabase(p.mainFile, p.stammFile);
        // The coordinate systems delivered with the program, as the start
        // loads them into a database that lacks the table.
        auto conn = std::make_shared<Connection>(p);
        conn->open();
        Module1::setDbKind(0);
        Module1::setDbConnection(conn);
        if (Navigation::runInsertFile(QStringLiteral("TBEPSG.sql"), {QStringLiteral("tbEPSG")})
            != Navigation::InsertFileResult::Applied)
            throw SedimoError::fileNotFound(mHelper::installedDataFolder() + QStringLiteral("/TBEPSG.sql"),
                                            QStringLiteral("sedimo_mktemplate"));
        Module1::setDbConnection(nullptr);
        conn->close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sedimo_mktemplate: %s\n", e.what());
        return 1;
    }
    std::printf("Vorlage mit %lld Tabellen in %s erstellt: %lld ms\n",
                static_cast<long long>(Schema::tables().size()),
                QDir::toNativeSeparators(folder).toLocal8Bit().constData(),
                static_cast<long long>(timer.elapsed()));
    return 0;
}
