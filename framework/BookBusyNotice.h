#pragma once

class LockWaitNotice;

// Shows, from now on, every wait for another workstation that holds the address book, of the window thread and of a
// worker alike, in the program's words; the notice lives as long as the application. The same notice on every call.
LockWaitNotice& ShowBookBusyWaits();
