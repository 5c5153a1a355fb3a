#pragma once

#include "search/SearchPickLists.h"
#include "search/tests/SearchWindowFixture.h"

#include <QStringList>

// The linked records of every kind with what the criteria tabs' pick lists
// offer: trenches, areas, complexes and phases of the three excavations
// (a complex number and a phase name shared by two of them), links of
// features to trenches and complexes, owners with the master-password row,
// and lookup entries of every kind the lists read, each with its period
// flags.
class SearchPickListsFixture : public SearchWindowFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The bound values of the rows the fill's statement gives, in their
    // order (the shown texts for a list without bound column); "none" when
    // the fill has no statement.
    QStringList boundValues(const SearchPickLists::Fill &fill);
    // The first column of what the database's own shell (sqlite3, psql)
    // prints for a plain statement, line by line.
    QStringList shellIds(const QString &sql);
    // The bound values a criteria combo of the window offers, in its order.
    static QStringList comboValues(const frmSucheGlobal &w, const char *name);
    // Only the period flag MA is chosen in the master-data menu (false:
    // none).
    static void periodMAOnly(bool on);
};
