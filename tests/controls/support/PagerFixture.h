#pragma once

#include "controls/ZirbFlexPager.h"
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

// A window with one paged grid bound to a real database file in a temporary folder. The pager is as high as
// the header and `pageRows` + 1 rows, so that its pages hold `pageRows` records.
struct PagerFixture {
    explicit PagerFixture(int pageRows = 10, int width = 640);

    // Runs a script of statements, one transaction.
    void exec(const QString& sql);
    // Table t(ID, Naam, Soort, Plaats): ids 1..count, names "Naam 0001" ..., Soort 1 for every third row.
    void makeNumbered(int count);
    QStringList loggedSince(int mark) const;

    QTemporaryDir dir;
    Connection cnn;
    QWidget host;
    ZirbFlexPager* pager = nullptr;
};
