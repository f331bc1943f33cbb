#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "printing/StamkaartReport.h"
#endif

// The record card with the address's actions (the button "Stamkaart acties").
class rptAdresActies : public StamkaartReport {
    Q_OBJECT
public:
    explicit rptAdresActies(QWidget* parent = nullptr);
};
