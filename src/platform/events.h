#pragma once

namespace scrivane {

// Processes the pending window, timer and socket events once and returns;
// the waits of the program call it on every pass of their loops.
void DoEvents();

// As DoEvents, but when nothing is pending it sleeps until an event arrives
// or at most maxMilliseconds have passed, so that a wait does not spin.
void DoEventsOrSleep(int maxMilliseconds);

}  // namespace scrivane
