#pragma once

// Registers the windows of the office integration by name (core/Forms).
void registerOfficeForms();
