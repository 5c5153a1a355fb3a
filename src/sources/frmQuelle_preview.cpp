#include "frmQuelle.h"

#include "core/Module1_files.h"
#include "core/Cp1252.h"
#include "core_ui/ImageView.h"

#include <QFile>
#include <QTextEdit>

// The least preview: a picture in the picture view, a text file as text,
// nothing else.
void frmQuelle::showPreview(const QString &fileName)
{
    LEAD1->clear();
    rtfThumbView->clear();
    rtfThumbView->setVisible(false);
    LEAD1->setVisible(true);
    if (fileName.trimmed().isEmpty() || !QFile::exists(fileName))
        return;
    const qint16 kind = Module1::checkExtension(fileName);
    if (kind == 2)
        Thumbnail(fileName);
    else if (kind == 4)
        rtfView(fileName);
}

void frmQuelle::Thumbnail(const QString &fileName)
{
    LEAD1->setFit(true);
    LEAD1->load(fileName);
}

void frmQuelle::rtfView(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    rtfThumbView->setPlainText(Cp1252::decode(f.readAll()));
    rtfThumbView->setVisible(true);
    LEAD1->setVisible(false);
}
