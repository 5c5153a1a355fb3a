#include "frmRtf.h"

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

#include "moc_frmRtf.cpp"
