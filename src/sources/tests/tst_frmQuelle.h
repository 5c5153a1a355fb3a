#pragma once

// The source window on both database kinds with a main window, excavation 40
// ("Testgrabung") whose sources user 1 may write, the categories "Foto"
// (601) and "Plan" (602) beside the empty placeholder entry 0, and helpers
// to store sources and open the window.
#include "sources/SourcesWindows.h"
#include "sources/frmQuelle.h"

#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/RecordWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class SourceWindowTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rights(1, {7});
        // The stored files are nowhere: the offer to repair their place (the
        // locator's tests cover it) goes unanswered, which counts as No.
        dialogs().setUnexpectedCallback([](const QString &what) {
            if (!what.contains(QLatin1String("befindet sich entweder auf einem anderen Laufwerk")))
                ADD_FAILURE() << what.toStdString();
        });
        Sources::registerWindows();
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, AsgKNr) VALUES "
                  "(40, 'Testgrabung', 1, 'K12'), (41, 'Nachbargrabung', 1, 'K13')"));
        Navigation::setAktAsgID(40);
        // Closing the window makes the last excavation of the settings
        // current again: the tests' windows reopen on 40.
        Module1::saveLastAsg(40);
        if (count(u("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID = 0")) == 0)
            execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, mGUID) VALUES "
                      "(0, '', 'a0')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                  "Sortierung, mGUID) VALUES (601, 'Foto', 6, 1, 'a601'), "
                  "(602, 'Plan', 6, 2, 'a602')"));
    }

    // A stored source; its sort keys order the window's list by sort1.
    void source(qint32 id, const char *name, qint32 asg, qint32 sort1, qint32 kat = 601,
                qint32 owner = 0, const char *file = "bild.jpg")
    {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Name, Pfad, "
                  "Laufwerk, Sort1, Sort2, Sort3, Owner, LastEditor, mGUID) VALUES (%1, '%2', "
                  "%3, %4, '%5', '/nirgends/', '', %6, ' ', 0, %7, 0, 'q%1')")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(kat)
                    .arg(asg == 0 ? u("NULL") : QString::number(asg))
                    .arg(QString::fromUtf8(file))
                    .arg(sort1)
                    .arg(owner));
    }
    // A source of a find spot (isFndSt 1) or a loan (2).
    void spotSource(qint32 id, const char *name, qint32 isFndSt, qint32 fndSt, qint32 sort1)
    {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, IsFndSt, FndStID, "
                  "Name, Sort1, Sort2, Sort3, mGUID) VALUES (%1, '%2', 601, %3, %4, 'x.jpg', "
                  "%5, ' ', 0, 'q%1')")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(isFndSt)
                    .arg(fndSt)
                    .arg(sort1));
    }
    // The global search hands these sources over, in this order.
    static void searchResult(const QList<qint32> &ids)
    {
        QStringList marks;
        QVariantList values;
        for (qint32 id : ids) {
            marks << u("?");
            values << id;
        }
        Navigation::setQuelleFilter(u("SELECT QuelleID, BezName, LastChange, QuellenKatID FROM "
                                      "tbQuelle WHERE QuelleID IN (") +
                                        marks.join(u(", ")) + u(") ORDER BY BezName DESC"),
                                    values);
    }
    frmQuelle *open(bool reopen = false)
    {
        QPointer<QWidget> w = Navigation::LoadNewDoc(11, reopen);
        flush();
        return qobject_cast<frmQuelle *>(w.data());
    }
    // The file dialog of a new source answers this file (empty: the dialog
    // cancelled), then the lines `more`.
    void scriptNewFile(const QString &file, const QStringList &more = {})
    {
        // The chooser answers one file as its folder and its name.
        const qsizetype cut =
            qMax(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
        script(QStringList{file.isEmpty() ? u("files: ")
                                          : u("files: ") + file.left(cut) + u("|") +
                                                file.mid(cut + 1)} +
               more);
    }
    // Opens the window on a scope without sources, which starts the new
    // source by itself with the file answer.
    frmQuelle *openStartingNew(const QString &file, bool reopen = false)
    {
        scriptNewFile(file);
        return open(reopen);
    }
    static QList<qint32> listIds(frmQuelle *w)
    {
        QList<qint32> ids;
        Recordset c = w->ID_Rs.clone();
        for (c.moveFirst(); !c.isEOF(); c.moveNext())
            ids << Module1::nzLong(c.field(0));
        return ids;
    }
    static qint32 shownId(const frmQuelle *w)
    {
        return onRow(w->rs) ? Module1::nzLong(w->rs.field(0)) : 0;
    }
    QString stored(const char *column, qint32 id)
    {
        return value(u("SELECT ") + QLatin1String(column) +
                     u(" FROM tbQuelle WHERE QuelleID = ") + QString::number(id))
            .toString();
    }
    static void click(const QObject *w, const char *button)
    {
        ctl<QPushButton>(w, button)->click();
        flush();
    }
};
