#pragma once

// Makes the windows of address records, actions and reminders loadable by name.
void registerRecordsForms();
