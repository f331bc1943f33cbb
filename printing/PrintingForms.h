#pragma once

// Makes the windows of labels, envelopes and record cards loadable by name.
void registerPrintingForms();
