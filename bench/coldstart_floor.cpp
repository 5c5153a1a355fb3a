// The floor under the program's cold start (bench/coldstart.sh starts it
// beside the program): what a start cannot do without, and nothing else.
// Qt widgets, one Argon2id check of the password against a hash made with
// the sign-in's limits, the file database opened with its master-data file
// attached and read once, and a main window shown; then "Programm geladen"
// in the log, as the program writes it.
//
//   coldstart_floor --hash <password>      prints a hash with the sign-in's limits
//   coldstart_floor <data folder> <password>
//       checks the password against <data folder>/floor.hash, opens
//       Kelvasa.mdb there and writes <data folder>/floor.log
//
// coldstart_floor_network is the same program with Qt Network loaded as
// well (nothing of it used): the two side by side give what loading that
// library costs a start.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>
#include <sodium.h>

namespace {

int printHash(const QByteArray &password)
{
    if (sodium_init() < 0)
        return 1;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.constData(),
                              static_cast<unsigned long long>(password.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return 1;
    std::puts(out);
    return 0;
}

bool fail(const char *what)
{
    std::fprintf(stderr, "coldstart_floor: %s\n", what);
    return false;
}

bool checkPassword(const QDir &data, const QByteArray &password)
{
    QFile file(data.filePath(QStringLiteral("floor.hash")));
    if (!file.open(QIODevice::ReadOnly))
        return fail("floor.hash missing");
    const QByteArray hash = file.readAll().trimmed();
    if (sodium_init() < 0)
        return fail("libsodium does not start");
    if (crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                 static_cast<unsigned long long>(password.size()))
        != 0)
        return fail("wrong password");
    return true;
}

bool openDatabase(const QDir &data)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(data.filePath(QStringLiteral("Kelvasa.mdb")));
    if (!db.open())
        return fail("Kelvasa.mdb does not open");
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("ATTACH DATABASE '%1' AS stamm")
                    .arg(data.filePath(QStringLiteral("KelvasaStamm.mdb")))))
        return fail("KelvasaStamm.mdb does not attach");
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
        return fail("Kelvasa.mdb does not read");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--hash") == 0)
        return printHash(QByteArray(argv[2]));
    if (argc != 3) {
        std::fprintf(stderr, "usage: coldstart_floor <data folder> <password>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QDir data(QString::fromLocal8Bit(argv[1]));
    if (!checkPassword(data, QByteArray(argv[2])) || !openDatabase(data))
        return 1;
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, [&data] {
        QFile log(data.filePath(QStringLiteral("floor.log")));
        if (log.open(QIODevice::Append))
            log.write("Programm geladen\r\n");
    });
    return app.exec();
}
