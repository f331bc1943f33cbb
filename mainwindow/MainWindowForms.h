#pragma once

// Makes the main window, its menu-bar window and the start-up window loadable by name.
void registerMainWindowForms();
