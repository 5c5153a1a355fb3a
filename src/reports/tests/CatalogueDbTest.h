#pragma once

#include "pictures/tests/ArchiveDbTest.h"

#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/ThumbWriter.h"
#include "shell/frmMain.h"
#include "core_ui/RichTextSink.h"
#include "testsupport/FormatDump.h"
#include "testsupport/TestData.h"
#include "reports/ReportContext.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

#include "reports/tests/PrintQString.h"

// A document with its sink and writer context, as a window holds them.
struct Doc
{
    RichTextDocument document;
    RichTextSink sink{&document};
    ReportContext ctx{sink};
    QString text() const { return sink.plainText(); }
};

class CatalogueDbTest : public ArchiveDbTest
{
protected:
    void exec(const QString &sql) { execRaw(sql); }
    void lookup(int id, const QString &text, int typ = 1, int sort = 0)
    {
        exec(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) "
               "VALUES (%1, '%2', %3, %4)")
                 .arg(id)
                 .arg(text)
                 .arg(typ)
                 .arg(sort));
    }
    // A JPEG thumbnail in the archive; returns its bytes.
    QByteArray thumb(const QString &name, Qt::GlobalColor color)
    {
        QImage img(20, 12, QImage::Format_RGB32);
        img.fill(color);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG");
        writeBytes(archive() + name, bytes);
        return bytes;
    }
    void source(int id, const QString &name, int cat, int printIt, int sort, int bezugId = 40,
                int kind = 392)
    {
        exec(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
               "Sort1, PrintIt) VALUES (%1, '%2', %3, 'C:', '\\bilder\\', '%2', %4, %5)")
                 .arg(id)
                 .arg(name)
                 .arg(cat)
                 .arg(sort)
                 .arg(printIt));
        exec(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
               "QuellenBezugKategorie) VALUES (%1, %1, %2, %3)")
                 .arg(id)
                 .arg(bezugId)
                 .arg(kind));
    }
    // The find catalogue's scenario: two excavations, a feature, a trench
    // with a profile and an area, a dating and a quantity; three find groups.
    void seedFindCatalogue()
    {
        exec(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Nordhang'), (2, 'Südhang')"));
        exec(u("INSERT INTO tbBefund (BfnID, BfnNr, Sort1) VALUES (10, '17', 17)"));
        exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (3, '2')"));
        exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES "
               "(4, 'P1', 2, 3), "
               "(5, 'Pl 3', 1, 3)"));
        lookup(9801, u("römisch"));
        exec(u("INSERT INTO tbFndZettelKat (FundZettelKatNr, FndZettelBezeichnung) VALUES "
               "(9990, 'Keramik')"));
        exec(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, FndBfnNr, FndSchnitt, "
               "FndFlaeche, FndLage, FndDatierungVon, FndSonstiges, FndKoordRechts, "
               "FndKoordHoch, FndKoordHueNN, FndKoordX, FndKoordY, FndKoordZ, FndMemo) VALUES "
               "(100, 1, '1', 1, 10, 3, 4, 'Verfüllung', 9801, NULL, 3512345.125, 5400000.375, "
               "98.5, NULL, NULL, NULL, 'randscherbe\r\nverziert'), "
               "(101, 1, '2', 2, 0, 3, 5, '', NULL, '0', 0, NULL, NULL, 12.5, 3, -1.25, NULL), "
               "(102, 2, '7', 7, 99, 0, 0, 'Sohle', NULL, 'Kiste', NULL, NULL, NULL, NULL, "
               "NULL, NULL, '')"));
        exec(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
               "VALUES (100, 9990, '3')"));
    }
    // The main window's catalogue statement for the numbers, over both
    // excavations.
    static Recordset findGroups(const QString &numbers = u("'1', '2', '7'"))
    {
        Module1::setAsgZeit(1);
        QString sql = frmMain::catalogueSQL(true, 1, numbers);
        // Both excavations: the list is the test's, not one excavation's.
        sql.replace(u("WHERE FndAsgNr = 1 AND"), u("WHERE"));
        return Navigation::executeSQL(sql);
    }
    // The thumbnail scenario: three printable pictures of a find group in
    // the caller's 11 pt with a tab at 2500; a fourth not printable, a fifth
    // without its thumbnail file. Returns the three thumbnails' bytes.
    QList<QByteArray> writeThumbs(Doc &d)
    {
        const QList<QByteArray> bytes{thumb(u("AT.jpg"), Qt::red), thumb(u("BT.jpg"), Qt::green),
                                      thumb(u("CT.jpg"), Qt::blue)};
        thumb(u("DT.jpg"), Qt::black);
        lookup(9201, u("Foto"), 6);
        source(1, u("A.jpg"), 9201, 1, 1);
        source(2, u("B.jpg"), 9201, 1, 2);
        source(3, u("C.jpg"), 9201, -1, 3);
        source(4, u("D.jpg"), 9201, 0, 4); // not printable
        source(5, u("E.jpg"), 9201, 1, 5); // no thumbnail file: no trace
        d.sink.setTabs({2500});
        d.sink.setSelFontSize(11);
        ThumbWriter(d.ctx).drawThumbsToRTF(40, 392, {u("-1")});
        return bytes;
    }
    // The md5 of each picture's bytes in document order.
    static QStringList pictureHashes(const QTextDocument &doc)
    {
        QStringList out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (f.isImageFormat())
                    out << QString::fromLatin1(
                        QCryptographicHash::hash(
                            RichTextFormat::pictureBytes(doc, f.toImageFormat()),
                            QCryptographicHash::Md5)
                            .toHex());
            }
        return out;
    }
    static QString md5(const QByteArray &b)
    {
        return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
    }
    // The document against its checked-in golden files: the plain text byte
    // for byte (CR LF, tabs; a picture as U+FFFC) in data/golden/<name>.txt
    // and the formats in <name>.dump. SEDIMO_UPDATE_GOLDEN=1 rewrites them
    // from the file-database run.
    void expectGolden(const char *name, const QTextDocument &doc)
    {
        const QString base = testDataPath() + u("/golden/") + u(name);
        const QByteArray text = RichTextFormat::plainText(doc).replace(u("\n"), u("\r\n")).toUtf8();
        const QByteArray dump = FormatDump::dump(doc).toUtf8();
        if (qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1 && !isPostgres()) {
            QDir().mkpath(testDataPath() + u("/golden"));
            writeBytes(base + u(".txt"), text);
            writeBytes(base + u(".dump"), dump);
        }
        ASSERT_TRUE(QFile::exists(base + u(".txt"))) << name;
        EXPECT_EQ(QString::fromUtf8(text), QString::fromUtf8(readBytes(base + u(".txt")))) << name;
        EXPECT_EQ(QString::fromUtf8(dump), QString::fromUtf8(readBytes(base + u(".dump")))) << name;
    }
};
