#pragma once

#include "core/db/SqlDialect.h"

class QDateTime;
class QString;

// The translation engine behind SqlDialect (uncached).
namespace SqlTranslator {

// Translates a statement of the file database's dialect for a target.
// Throws SedimoError 3085 for an unknown function, 3075 for a construct it
// cannot translate.
QString translate(const QString &jetSql, SqlDialect::Target target);

// Reads the text between the "#" of a date literal (#mm/dd/yyyy#,
// #yyyy-mm-dd#, each with an optional time hh:nn[:ss]; a time alone gives
// the engine's day zero 1899-12-30). Invalid when unreadable.
QDateTime parseJetDate(const QString &text);

} // namespace SqlTranslator
