#include "cFileOpenSave.h"

#include "core/DialogService.h"
#include "core/Module1_state.h"

#include <QStringList>

namespace {

// The name buffers of the dialog hold 260 characters, the closing NUL
// included.
constexpr int kBufferSize = 260;

QString nameWithoutFolder(const QString &path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

QString cFileOpenSave::dialogFilter(const QString &filter)
{
    const QStringList items = filter.split(QLatin1Char('|'));
    QStringList pairs;
    for (int i = 0; i + 1 < items.size(); i += 2) {
        QStringList patterns = items.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        patterns.removeAll(QString());
        // "*.txt;*.txt" offers one type, not the same pattern twice.
        patterns.removeDuplicates();
        if (patterns.isEmpty())
            continue;
        const QString group = QStringLiteral("(") + patterns.join(QLatin1Char(' ')) +
                              QLatin1Char(')');
        const QString shown = items.at(i).trimmed();
        // "Text (*.txt)" already names its patterns: they are not added again.
        if (shown.endsWith(group) ||
            shown.endsWith(QStringLiteral("(") + items.at(i + 1).trimmed() + QLatin1Char(')')))
            pairs.append(shown);
        else
            pairs.append(shown + QLatin1Char(' ') + group);
    }
    return pairs.join(QStringLiteral(";;"));
}

QString cFileOpenSave::TrimAtNull(const QString &text)
{
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

bool cFileOpenSave::FileShowSave(bool fOpen)
{
    // Names that do not fit their buffers: no dialog, nothing changed.
    if (m_filename.size() > kBufferSize || m_fileTitle.size() > kBufferSize)
        return false;

    FileRequest r;
    r.title = m_dialogTitle;
    r.folder = m_initialDir;
    r.fileName = TrimAtNull(m_filename);
    r.filter = dialogFilter(m_filter);
    r.filterIndex = m_filterIndex;
    r.save = !fOpen;
    r.owner = m_hWndParent != 0 ? Module1::mainWindow() : nullptr;

    QString chosen = TrimAtNull(DialogService::instance().file(r));
    if (chosen.isEmpty())
        return false;
    QString title = nameWithoutFolder(chosen);
    if (title.isEmpty())
        return false; // a folder is no file
    if (!m_defaultExt.isEmpty() && !title.contains(QLatin1Char('.'))) {
        chosen += QLatin1Char('.') + m_defaultExt;
        title += QLatin1Char('.') + m_defaultExt;
    }
    // The chosen path and its closing NUL must fit the buffer.
    if (chosen.size() >= kBufferSize)
        return false;
    m_filename = chosen;
    m_fileTitle = title;
    if (r.chosenFilter > 0)
        m_filterIndex = qint16(r.chosenFilter);
    return true;
}
