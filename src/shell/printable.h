// Names that came from outside (file names, words of the command line) made safe to print: a
// name may hold a newline that would forge a line of the game's own, or a terminal's escape
// sequence. Every message that names a file names it through printable().
#pragma once

#include <string>
#include <string_view>

// The name with every control character written as an escape, so it prints as one line and
// moves nothing on a terminal: "\n", "\r" and "\t" for those three, "\xHH" for every other
// control character (C0, DEL, and the C1 controls U+0080..U+009F) and for each byte that is not
// part of well-formed UTF-8. Everything else, letters of any script included, is kept as it is.
std::string printable(std::string_view name);
