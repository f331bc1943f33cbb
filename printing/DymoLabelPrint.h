#pragma once

#include "framework/DymoLabelJob.h"

// The DYMO label job: the labels' texts from the address table (or from the address as a window shows it), added to
// the DYMO LabelWriter's object one by one and printed from its own print dialog over the owner window.
class DymoLabelPrint : public DymoLabelJob {
public:
    Outcome print(const QList<AddressKey>& keys, DymoCountryLine countryLine, QWidget* owner) override;
    Outcome print(AddressKey key, QWidget* owner) override;
    Outcome print(const DymoAddress& shown, QWidget* owner) override;

private:
    // The labels' texts of the keys still stored; none, with the outcome, when the read fails.
    static std::optional<QStringList> labelTexts(const QList<AddressKey>& keys, DymoCountryLine countryLine,
                                                 Outcome& failure);
    static Outcome printTexts(const QStringList& labels, QWidget* owner);
};
