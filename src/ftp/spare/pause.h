#pragma once

namespace scrivane {

// Waits Seconds seconds, on the clock read in whole seconds, dispatching
// the pending events all the while, so that any handler can run inside it.
// The events are dispatched at least once: Seconds 0 or less dispatches
// once and returns; a pause of n seconds lasts between n - 1 and n seconds.
void Pause(int Seconds);

}  // namespace scrivane
