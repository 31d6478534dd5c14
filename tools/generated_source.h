// Writing the C++ sources the build generates from the game's art and sounds: aside, in
// OUTPUT.partial, and renamed into place once whole, so a failed run never leaves a partial
// source behind for the next build to compile.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes the source through `write` and puts it in place. Returns "" once it is, or else the
// file that could not be written (nothing partial is left).
std::string writeGeneratedSource(const std::string& output,
                                 const std::function<void(std::FILE*)>& write);

// The file's name without its folder, for the generated source's first line.
std::string baseName(const std::string& path);
