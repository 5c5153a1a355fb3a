#include "AutoComplete.h"

#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QLineEdit>
#include <exception>
#include <functional>

namespace {

constexpr qint16 kBackspace = 8;
constexpr qint16 kSpace = 32;
constexpr qint16 kDelete = 46;

// Runs one step; a failure is shown and the caller goes on with the next.
void showingErrors(const std::function<void()> &step)
{
    try {
        step();
    } catch (const SedimoError &e) {
        DialogService::msgBox(QStringLiteral("Unexpected Error #") + QString::number(e.number())
                                  + QLatin1Char(' ') + e.description(),
                              MsgStyle::Exclamation, QStringLiteral("Error!"));
    } catch (const std::exception &e) {
        DialogService::msgBox(QStringLiteral("Unexpected Error #0 ") + QString::fromUtf8(e.what()),
                              MsgStyle::Exclamation, QStringLiteral("Error!"));
    }
}

// A table or column name in the statement's brackets.
QString bracketed(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char(']')))
        throw SedimoError::invalidArgument(QStringLiteral("AutoComplete"));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

AutoComplete::AutoComplete() = default;

AutoComplete::~AutoComplete() = default;

void AutoComplete::close()
{
    m_values.clear();
    if (m_connection)
        m_connection->close();
    m_connection.reset();
}

void AutoComplete::Init()
{
    showingErrors([&] {
        ConnectionParams params;
        params.kind = 0;
        params.mainFile = m_databasePathName;
        m_connection = std::make_unique<Connection>(params);
        m_connection->open();
    });
    showingErrors([&] {
        if (!m_connection || !m_connection->isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("AutoComplete"));
        Recordset rs = m_connection->query(QStringLiteral("SELECT DISTINCT ")
                                           + bracketed(m_fieldName) + QStringLiteral(" FROM ")
                                           + bracketed(m_tableName));
        QStringList values;
        for (; !rs.isEOF(); rs.moveNext()) {
            const FieldValue v = rs.field(0);
            if (!v.isNull() && !v.isEmpty())
                values.append(v.toString());
        }
        m_values = values;
    });
}

bool AutoComplete::CheckKey(qint16 keyCode)
{
    m_off = keyCode == kBackspace || keyCode == kDelete || keyCode == kSpace;
    return m_off;
}

bool AutoComplete::complete()
{
    if (m_values.isEmpty()) {
        close();
        Init();
        if (m_values.isEmpty())
            return false;
    }
    if (m_off || !m_textbox || m_textbox->text().isEmpty())
        return false;
    const QString text = m_textbox->text();
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    const QString before = text.left(blank + 1);
    const QString word = text.mid(blank + 1);
    for (const QString &value : std::as_const(m_values)) {
        if (!value.startsWith(word, Qt::CaseInsensitive))
            continue;
        m_textbox->setText(before + value);
        // The typed part stays as typed over; the completed rest is selected,
        // so the next key replaces it and the word grows as typed.
        m_textbox->setSelection(int(before.size() + word.size()),
                                int(value.size() - word.size()));
        return true;
    }
    return false;
}
