/*
 * Builds snapshot keys for indexed controls; the index is not range-checked.
 */
#include "search/SearchFormState.h"

QString SearchFormState::indexed(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}
