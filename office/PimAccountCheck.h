#pragma once

#include <QString>
#include <QStringList>

struct PimAccount;

// A test of the contacts and calendar account as the user typed it: the vCard folder is there, the server answers
// and takes the log-in, and the calendar and address book are there and are what their boxes say. Without a
// calendar or address book set, or with one that is not found, the ones the server has for the user are named.
// Blocking, as each request waits for its answer: it belongs off the window thread.
class PimAccountCheck {
public:
    struct Result {
        bool passed = false;
        // What the test found, a line each, in the page's words: a failure says what to do about it.
        QStringList lines;
    };

    static Result run(const PimAccount& account, const QString& password);
};
