#pragma once

#include "pictures/tests/ArchiveDbTest.h"

#include "core/TextLiterals.h"
#include "core_ui/RichTextSink.h"
#include "testsupport/FormatDump.h"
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
        const QString base = u(SEDIMO_TEST_DATA) + u("/golden/") + u(name);
        const QByteArray text = RichTextFormat::plainText(doc).replace(u("\n"), u("\r\n")).toUtf8();
        const QByteArray dump = FormatDump::dump(doc).toUtf8();
        if (qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1 && !isPostgres()) {
            QDir().mkpath(u(SEDIMO_TEST_DATA) + u("/golden"));
            writeBytes(base + u(".txt"), text);
            writeBytes(base + u(".dump"), dump);
        }
        ASSERT_TRUE(QFile::exists(base + u(".txt"))) << name;
        EXPECT_EQ(QString::fromUtf8(text), QString::fromUtf8(readBytes(base + u(".txt")))) << name;
        EXPECT_EQ(QString::fromUtf8(dump), QString::fromUtf8(readBytes(base + u(".dump")))) << name;
    }
};
