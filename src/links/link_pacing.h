#pragma once

// The pauses and waits that pace the peers. A pause blocks the calling thread; a wait keeps
// the event loop running. `scale` multiplies every duration: 1 in the program, 0 in tests that
// only check what is sent.
struct LinkPacing {
    double scale = 1.0;

    void pause(int milliseconds) const;
    void wait(int milliseconds) const;
};
