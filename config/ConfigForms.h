#pragma once

// Makes the configuration and live-update windows loadable by name.
void registerConfigForms();
