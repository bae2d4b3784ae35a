#pragma once

// The process's standard output, asked before a write that must never wait: a pipe that
// nobody reads would otherwise hold the program for good, deaf to any stop.
class TStandardOutput
{
public:
    // Whether a small write to the standard output goes out now, without waiting (a pipe
    // with room, a file, a terminal).
    static bool TakesAPieceNow();
};
