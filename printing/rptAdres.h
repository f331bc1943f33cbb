#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "printing/StamkaartReport.h"
#endif

// The record card with the address's contact persons and its memo (the card's button "Stamkaart").
class rptAdres : public StamkaartReport {
    Q_OBJECT
public:
    explicit rptAdres(QWidget* parent = nullptr);
};
