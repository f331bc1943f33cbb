#pragma once

#include "mainwindow/support/MainWindowFixture.h"
#include "platform/print/support/PdfText.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class Connection;
class StamkaartReport;

// The program as the record cards find it: a real address book made from the template, the windows registered by
// name, the Dutch locale and the clock standing still on 5 January 2027.
class StamkaartFixture {
public:
    static constexpr int kAdres = 100000001; // Bakkerij Van der Meulen, with contact persons, log and actions
    static constexpr int kOther = 100000002; // Garage De Vries, with its own
    static constexpr int kNoChildren = 100000003;

    StamkaartFixture();
    ~StamkaartFixture();

    MainWindowFixture& program() { return *m_program; }
    Connection& db();

    // The three addresses with their related rows.
    void fillAddresses();
    void addPerson(int id, int adresId, const QString& name, const QString& phone, const QString& email);
    void addContact(int id, int adresId, const QDateTime& moment, const QString& text);
    // An action as the action card writes it: start and end times alone, the moment with the start's minutes.
    void addAction(int id, int adresId, const QDate& day, const QTime& start, const QTime& end, const QString& text);

    // Loads the report by name and opens it for the address.
    StamkaartReport* open(const QString& report, qint64 adresId, const QString& memo = QString());
    // Opens the report and writes it to a PDF file in the fixture's folder; empty when that failed.
    QString pdf(const QString& report, qint64 adresId, const QString& memo = QString());

    // The text of the persons, contacts and actions filled in for each address.
    static QStringList childTextsOf(const QString& report, int adresId);
    // Every line of text on the report's pages.
    static QString printed(const StamkaartReport* report);

private:
    std::unique_ptr<MainWindowFixture> m_program;
    QTemporaryDir m_pdfFolder;
    int m_pdfs = 0;
};
