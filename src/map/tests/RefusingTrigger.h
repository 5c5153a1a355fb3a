#pragma once

// A trigger that makes the test database refuse some rows of a statement:
// the way to make one statement of a multi-statement write fail on either
// database kind, after the earlier ones have run.

#include <QString>
#include <QStringList>

namespace MapTests {

struct RefusingTrigger
{
    QStringList create; // the statements that install it, run as given
    QString drop;       // the statement that removes it again
};

// event is INSERT, UPDATE or DELETE; when is a condition on NEW or OLD
// ("OLD.ParentID <> 0"). The tables of the shape store live in the main
// file, where the SQLite trigger is created.
inline RefusingTrigger refusingTrigger(bool postgres, const QString &table, const QString &event,
                                       const QString &when)
{
    const QString name = QStringLiteral("refuse_") + event.toLower() + QLatin1Char('_') +
                         table.toLower();
    if (postgres)
        return {{QStringLiteral("CREATE OR REPLACE FUNCTION map_refused_row() RETURNS trigger AS "
                                "$$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"),
                 QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) "
                                "EXECUTE FUNCTION map_refused_row()")
                     .arg(name, event, table, when)},
                QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)};
    return {{QStringLiteral("CREATE TRIGGER main.%1 BEFORE %2 ON %3 FOR EACH ROW WHEN %4 BEGIN "
                            "SELECT RAISE(ABORT, 'refused'); END")
                 .arg(name, event, table, when)},
            QStringLiteral("DROP TRIGGER main.%1").arg(name)};
}

} // namespace MapTests
