#pragma once

// Makes the framework's windows (the log-in and the record search window) loadable by name.
void registerFrameworkForms();
