#pragma once

class LockWaitNotice;

// Shows, from now on, every wait of the window thread for another workstation that holds the address book, in the
// program's words; the notice lives as long as the application. The same notice on every call.
LockWaitNotice& ShowBookBusyWaits();
