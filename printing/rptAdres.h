#pragma once

#include "printing/StamkaartReport.h"

// The record card with the address's contact persons and its memo (the card's button "Stamkaart").
class rptAdres : public StamkaartReport {
    Q_OBJECT
public:
    explicit rptAdres(QWidget* parent = nullptr);
};
