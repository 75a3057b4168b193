#pragma once

// How the process asks the C library for memory. A big page's edits (Replace All, Undo, a
// conversion) each build and drop strings of tens of megabytes; by default every such string is
// mapped fresh from the system and given back when dropped, and writing it first costs a page
// fault for every 4 KiB, which on some machines takes longer than the edit itself. Kept in the
// program's heap instead, the memory of one big edit serves the next.
class HeapPolicy {
public:
    // Strings up to 32 MiB come from the heap, and up to 128 MiB freed at its top stay there.
    // The program (and anything that times it) sets this once, before its first window.
    static void keepLargeBuffers();
};
