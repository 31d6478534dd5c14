// The standard streams on Windows. The game is a windowed program, so started from the Start
// menu it opens no console; started from cmd or PowerShell it writes into theirs. Every stream is
// binary, so that --verify prints the same bytes as on any other system.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "shell/standard_streams.h"

namespace {

// Whether the stream was given to the game at all: a file, a pipe, a console or NUL.
bool given(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Whether it was redirected into a file or a pipe, which need no console.
bool redirected(DWORD which) {
  DWORD type = GetFileType(GetStdHandle(which));
  return given(which) && (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE);
}

// Standard output had neither a redirect nor a console: what it printed went to NUL.
bool outputWasClosed = false;

}  // namespace

void ensureStandardDescriptors() {
  bool inGiven = given(STD_INPUT_HANDLE);
  bool outGiven = given(STD_OUTPUT_HANDLE);
  bool errorGiven = given(STD_ERROR_HANDLE);
  // The console of the shell that started the game, if one did: a windowed program is not
  // attached to it even where it was handed its handles. The streams it was not given write
  // there, or nowhere (as into /dev/null) when there is none.
  bool console = (!redirected(STD_OUTPUT_HANDLE) || !redirected(STD_ERROR_HANDLE)) &&
                 AttachConsole(ATTACH_PARENT_PROCESS);
  if (!inGiven) {
    std::freopen("NUL", "r", stdin);
  }
  if (!outGiven) {
    std::freopen(console ? "CONOUT$" : "NUL", "w", stdout);
    outputWasClosed = !console;
  }
  if (!errorGiven) {
    std::freopen(console ? "CONOUT$" : "NUL", "w", stderr);
  }
  _setmode(_fileno(stdin), _O_BINARY);  // a replay read from standard input, byte for byte
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool outputClosedAtStart() { return outputWasClosed; }

// Windows has no broken-pipe signal: a write into a pipe whose reader has gone simply fails, the
// console line is dropped and play goes on.
void ignoreBrokenPipes() {}

// The C library on Windows has no line buffering (it takes _IOLBF for full buffering), so
// standard output is unbuffered; each printf is still written as one piece.
void bufferConsoleLines() { std::setvbuf(stdout, nullptr, _IONBF, 0); }
