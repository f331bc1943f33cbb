#pragma once

// Makes the framework's windows (the log-in window) loadable by name.
void registerFrameworkForms();
