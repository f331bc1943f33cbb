#pragma once

// Makes the windows of labels, envelopes and record cards loadable by name, and installs the DYMO label job.
void registerPrintingForms();
