#pragma once

// How long a statement waits for a lock that another connection holds: 10 seconds, unless a test shortens the wait
// of every connection of the process; a negative value restores the 10 seconds.
void setLockWaitMs(int ms);
