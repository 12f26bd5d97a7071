#pragma once

// Clears the upper halves of the wide vector registers (VZEROUPPER) on machines that have them.
// Some of the C library's AVX-512 routines return with those halves dirty; every SSE instruction
// of our engines that follows in the same thread then pays a transition penalty (2–3× slower
// floating-point code). The engines call this on entry. It costs a few cycles, does nothing on
// machines without AVX, and the binary stays runnable on every x86-64 machine.
void clearUpperVectorState();
