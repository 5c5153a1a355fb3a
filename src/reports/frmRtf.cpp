#include "frmRtf.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QVBoxLayout>

RtfTextControl::RtfTextControl(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("rtfTextControl"));
    setAcceptRichText(true);
}

QString RtfTextControl::Text() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void RtfTextControl::setText(const QString &text)
{
    // A line ends with CR LF; the document has one paragraph per line.
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    setPlainText(plain);
}

frmRtf::frmRtf(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRtf"));
    setWindowTitle(QStringLiteral("Dokument"));
    rtfTextControl = new RtfTextControl(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rtfTextControl);
    resize(800, 600);
}

void frmRtf::RTFBesprechungAusgabe(Recordset rows, qint32 BespNr)
{
    QString text = QStringLiteral("Besprechung Nummer ") + QString::number(BespNr) +
                   QStringLiteral("\r\n");
    for (; rows.isOpen() && !rows.isEOF(); rows.moveNext()) {
        text += QStringLiteral("\r\n");
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const FieldValue v = rows.field(i);
            QString shown;
            if (v.isDate()) {
                const QDateTime dt = v.toDateTime();
                shown = dt.time() == QTime(0, 0) ? GermanFormat::date(dt.date())
                                                 : GermanFormat::dateTime(dt);
            } else if (!v.isNull() && !v.isEmpty()) {
                shown = v.toString();
            }
            text += rows.fieldInfo(i).name + QStringLiteral(": ") + shown.trimmed() +
                    QStringLiteral("\r\n");
        }
    }
    rtfTextControl->setText(text);
}

#include "moc_frmRtf.cpp"
