// The three standard descriptors, made safe before the game opens anything, and the checks on
// what it writes to them.
#pragma once

// Opens /dev/null on whichever of descriptors 0, 1 and 2 is closed. A launcher may start the game
// with one of them closed; the X connection would then be given that number, and the console
// lines would be written into the X protocol stream.
void ensureStandardDescriptors();

// A pipe whose reader has gone (glomba | head -3) would end the game with SIGPIPE at its next
// console line. Ignored, the write fails instead: the console line is dropped and play goes on,
// and a recording stops with its message as on a full disk.
void ignoreBrokenPipes();

// For output that is what was asked for (--help, --version, --verify): flushes standard
// output, and when anything written to it was lost (also when it was closed at start, and went
// to /dev/null) says so with one line on standard error and turns a status of success into
// ExitOutputCut; any other status stays.
int statusAfterOutput(int status);
