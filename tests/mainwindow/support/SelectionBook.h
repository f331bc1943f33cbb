#pragma once

#include "mainwindow/support/MainWindowFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

class frmSelectie;
class mdiMain;

// The main window over a real address book with Dutch addresses and their contact persons, the office and printing
// windows registered by name, and the selection window opened over the main window as its buttons open it.
class SelectionBook {
public:
    SelectionBook();

    struct Address {
        qint64 id;
        QString adresnaam;
        QString plaats;
        QString email; // empty for none (Null)
        bool company = false;
        QString land = QStringLiteral("Nederland");
    };
    struct Person {
        qint64 address;
        QString voornaam;
        QString achternaam;
        QString functie;
    };
    void add(const QList<Address>& addresses);
    void add(const QList<Person>& persons);

    // Loaded through the program's list of windows and shown.
    frmSelectie* open();

    Connection& db() { return fixture.db(); }

    MainWindowFixture fixture;
    mdiMain* main = nullptr;
};

// The user's steps in the selection window: choosing the field of a column ("tblPersoon.Functie") in its list, then
// adding a value criterion ("wel" or "niet") or a check-mark criterion, joined by "en" or "of".
void chooseField(frmSelectie* window, const QString& column);
void addCriterion(frmSelectie* window, const QString& field, const QString& value, bool contains = true,
                  bool orJoin = false);
void addCheckMark(frmSelectie* window, const QString& field, bool ticked, bool orJoin = false);

// Types the text into the window's drop-down of that name (an empty text empties it) and moves on with Tab, as the
// user settles on a value.
void typeInDrop(frmSelectie* window, const char* drop, const QString& text);

// The values of one column of the rows of the window's result query, in the query's order.
QStringList resultColumn(frmSelectie* window, const QString& column);
