#pragma once

// Makes the settings dialog and the live-update window loadable by name.
void registerConfigForms();
