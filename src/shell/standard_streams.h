// The three standard descriptors, made safe before the game opens anything.
#pragma once

// Opens /dev/null on whichever of descriptors 0, 1 and 2 is closed. A launcher may start the game
// with one of them closed; the X connection would then be given that number, and the console
// lines would be written into the X protocol stream.
void ensureStandardDescriptors();
