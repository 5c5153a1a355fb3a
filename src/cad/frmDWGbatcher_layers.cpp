// The layer table of a drawing: renaming by a list beside the drawing (the
// one operation here that saves), layers named after their own numbers, and
// empty layers named after the block labels' numbers. Every failing step is
// passed over without a message.

#include "frmDWGbatcher.h"

#include "core/Module1_split.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/mStringFunctions.h"
#include "core_ui/WaitCursor.h"

#include <QFile>
#include <QPlainTextEdit>

#include <exception>

namespace {

template <class F> bool layersQuietStep(F &&f)
{
    try {
        f();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The common start of the layer operations on the open drawing: the
// program reached, the hourglass, the drawing, its layout kept and model
// space active. False when the program cannot be reached.
bool layersStart(frmDWGbatcher &w, WaitCursor &wait, CadDocumentPtr &doc, QString &layout)
{
    if (!w.connectCad())
        return false;
    wait.show();
    layersQuietStep([&] { doc = w.cadApp->ActiveDocument(); });
    layersQuietStep([&] { layout = doc->ActiveLayout(); });
    w.txtAusgabe->setPlainText(QStringLiteral("Modelspace"));
    layersQuietStep([&] { doc->setActiveLayout(doc->ModelSpaceLayout()); });
    return true;
}

void layersEnd(frmDWGbatcher &w, const CadDocumentPtr &doc, const QString &layout,
               WaitCursor &wait)
{
    layersQuietStep([&] { doc->setActiveLayout(layout); });
    wait.release();
    w.txtAusgabe->setPlainText(QStringLiteral("Fertig"));
}

} // namespace

QString frmDWGbatcher::layerNumberPart(const QString &text)
{
    QStringList parts = Module1::splitNumberAndText(text, 4);
    if (!parts.value(0).isEmpty())
        parts[0] = DwgBatch::zeroLedNumber(parts[0].toInt(), 4);
    return parts.join(QString());
}

void frmDWGbatcher::SyncLayer(const QString &DirName, const QString &Filename,
                              const QString &LayerList)
{
    CadDocumentPtr doc;
    layersQuietStep([&] {
        doc = cadApp ? cadApp->ActiveDocument() : CadDocumentPtr();
        if (doc && !doc->Saved())
            doc->Save();
    });
    txtAusgabe->setPlainText(QStringLiteral("Öffnen"));
    // A drawing that cannot be opened ends the operation: nothing renamed,
    // logged or saved.
    if (!layersQuietStep([&] {
            if (!doc)
                throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
            doc->Open(DirName + Filename);
        }))
        return;
    WaitCursor wait(WaitCursor::Later);
    wait.show();
    QString layout;
    layersQuietStep([&] { layout = doc->ActiveLayout(); });
    txtAusgabe->setPlainText(QStringLiteral("Modelspace"));
    layersQuietStep([&] { doc->setActiveLayout(doc->ModelSpaceLayout()); });
    txtAusgabe->setPlainText(QStringLiteral("Textdatei öffnen"));
    const QString listPath = DirName + LayerList;
    if (!LayerList.isEmpty() && Navigation::FileExists(listPath)) {
        Module1::TextTable rows;
        layersQuietStep([&] {
            QFile f(listPath);
            if (!f.open(QIODevice::ReadOnly))
                throw SedimoError::fileAccess(listPath, QStringLiteral("frmDWGbatcher"));
            // A list written by hand or by another program: its encoding
            // found out, and CR LF, LF and CR each one line end.
            QString list = mStringFunctions::decodeText(f.readAll());
            list.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            list.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            list.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            rows = Module1::SplitStringLines(list, QStringLiteral("\t"));
        });
        const QString logPath = DirName + Filename.left(Filename.size() - 4) +
                                QStringLiteral(".log");
        // The first line fixes the columns: without a second one no row
        // names a new layer.
        const bool twoColumns = !rows.isEmpty() && rows.first().size() >= 2;
        for (const QStringList &row : twoColumns ? rows : Module1::TextTable()) {
            const QString oldName = row.value(0), newName = row.value(1);
            CadLayerPtr layer;
            layersQuietStep([&] { layer = doc->layersItem(oldName); });
            QString outcome;
            if (!layer) {
                outcome = QStringLiteral("nicht gefunden");
            } else {
                layersQuietStep([&] { layer->setName(newName); });
                // What the program did, not what was asked: a refused
                // rename is not logged as done.
                QString now;
                layersQuietStep([&] { now = layer->name(); });
                if (now == newName) {
                    txtAusgabe->setPlainText(QStringLiteral("Layernamen geändert"));
                    outcome = QStringLiteral("Erfolreich");
                } else {
                    outcome = QStringLiteral("nicht geändert");
                }
            }
            layersQuietStep([&] {
                mStringFunctions::writeTextFile(outcome + QLatin1Char('\t') + oldName +
                                                    QLatin1Char('\t') + newName,
                                                logPath, true);
            });
        }
        txtAusgabe->setPlainText(QStringLiteral("Layernamen ändern fertig"));
    }
    txtAusgabe->setPlainText(QStringLiteral("Altes Layout"));
    layersQuietStep([&] { doc->setActiveLayout(layout); });
    txtAusgabe->setPlainText(QStringLiteral("Speichern"));
    layersQuietStep([&] { doc->Save(); });
    wait.release();
    txtAusgabe->setPlainText(QStringLiteral("SyncLayer verlassen"));
}

void frmDWGbatcher::WriteLayerForBfn()
{
    WaitCursor wait(WaitCursor::Later);
    QString layout;
    CadDocumentPtr doc;
    if (!layersStart(*this, wait, doc, layout))
        return;
    // The layers as they were before the walk: those renamed or added by it
    // are never met.
    QVector<CadLayerPtr> layers;
    layersQuietStep([&] { layers = doc->layers(); });
    for (const CadLayerPtr &layer : layers) {
        QString name;
        layersQuietStep([&] { name = layer->name(); });
        if (name.isEmpty() || !name.at(0).isDigit() || name.at(0).unicode() > '9' ||
            name == QLatin1String("0"))
            continue;
        const QString number = layerNumberPart(name);
        layersQuietStep([&] { layer->setName(QStringLiteral("S1_F1_") + number); });
        layersQuietStep([&] { doc->layersAdd(QStringLiteral("S1_F2_") + number); });
    }
    layersEnd(*this, doc, layout, wait);
}

void frmDWGbatcher::addLayersForLabels(const std::function<QStringList(const QString &)> &names)
{
    WaitCursor wait(WaitCursor::Later);
    QString layout;
    CadDocumentPtr doc;
    if (!layersStart(*this, wait, doc, layout))
        return;
    layersQuietStep([&] { SelAllInsertByName(QStringLiteral("VQN-BEF")); });
    QVector<CadEntityPtr> entities;
    layersQuietStep([&] {
        CadSelectionSetPtr set = doc->SelectionSetsItem(QStringLiteral("All"));
        if (set)
            entities = set->entities();
    });
    // A label's layer is not looked at: labels on layers that are off or
    // frozen count too.
    for (const CadEntityPtr &entity : entities) {
        QString number;
        layersQuietStep([&] {
            if (!entity->hasAttributes())
                return;
            for (const CadEntityPtr &a : entity->GetAttributes())
                if (a->TagString() == QLatin1String("NR")) {
                    number = a->TextString().trimmed();
                    break;
                }
        });
        if (number.isEmpty())
            continue;
        for (const QString &name : names(layerNumberPart(number)))
            layersQuietStep([&] { doc->layersAdd(name); });
    }
    layersEnd(*this, doc, layout, wait);
}

void frmDWGbatcher::WriteLayerForBfnOnlyBfnNr()
{
    addLayersForLabels([](const QString &n) { return QStringList{QStringLiteral("PL5_") + n}; });
}

void frmDWGbatcher::WriteLayerForBfn3()
{
    addLayersForLabels([](const QString &n) {
        QStringList out;
        for (const char *prefix : {"PL1", "PL2", "PL3", "PL4", "PL3-4", "PL3-4a"})
            out << QString::fromLatin1(prefix) + QLatin1Char('_') + n;
        return out;
    });
}

void frmDWGbatcher::WriteLayerForBfn2()
{
    addLayersForLabels([](const QString &n) {
        static const char *const trenches[] = {
            "Schnitt I",     "Schnitt II",      "Schnitt III",    "Schnitt I-II",
            "Schnitt I-III", "Schnitt III-IV",  "Schnitt II-IV",  "Schnitt III-V",
            "Schnitt I-IV",  "Schnitt IV",      "Schnitt I-VIII", "Schnitt IV-V",
            "Schnitt IV-VI", "Schnitt V",       "Schnitt VI",     "Schnitt VII",
            "Schnitt VIII",  "Schnitt VII-VIII", "Schnitt VI-VIII", "Schnitt V-VI",
            "Schnitt V-VII"};
        QStringList out;
        for (const char *trench : trenches)
            for (const char *plane : {"F1", "F2", "F3"})
                out << QString::fromLatin1(trench) + QLatin1Char('_') +
                           QString::fromLatin1(plane) + QLatin1Char('_') + n;
        return out;
    });
}
