#pragma once
// Makes channel 1 of the trace visible as it is written.

// Acts at most once per process, and only when the marker "debug_uvo_debug"
// exists (tested once): the standard streams already reach the terminal, so
// they are made unbuffered and kept synchronised with the C streams.
void DbgOpenConsole();
