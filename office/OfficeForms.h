#pragma once

// Registers the windows of the office integration by name (framework/Forms).
void registerOfficeForms();
