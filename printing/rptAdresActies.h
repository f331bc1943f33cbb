#pragma once

#include "printing/StamkaartReport.h"

// The record card with the address's actions (the button "Stamkaart acties").
class rptAdresActies : public StamkaartReport {
    Q_OBJECT
public:
    explicit rptAdresActies(QWidget* parent = nullptr);
};
