# The web build (the web preset, with Emscripten's toolchain): the targets the desktop build
# finds as packages are Emscripten's own here, so every library links them under the same names.
# Included by the root CMakeLists.txt instead of the find_package calls; tools/web drives it.

# The page is fetched before it plays, and the game's own code is a small part of a frame's work
# (the browser's drawing is the rest): it is built for size, optimised across files, with
# Emscripten's small allocator, so the whole page, every sound included, stays within 150 KB
# gzipped (web.page_size).
set(CMAKE_C_FLAGS_RELEASE "-Os -flto -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -flto -DNDEBUG")
add_link_options(-Os -flto -sMALLOC=emmalloc)

# Emscripten's GLFW 3 and its emulation of fixed-function OpenGL on WebGL. It has no GLU: the
# renderer brings its own look-at camera in the web build.
add_library(glfw INTERFACE)
target_link_options(glfw INTERFACE -sUSE_GLFW=3)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sLEGACY_GL_EMULATION=1)
add_library(OpenGL::GLU INTERFACE IMPORTED)

# Emscripten's OpenAL plays the sound through the browser's Web Audio. A page has no ALSA.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(ALSA::ALSA INTERFACE IMPORTED)

# The build-time tools come from a host build of the same sources.
include(${CMAKE_CURRENT_LIST_DIR}/host_tools.cmake)
import_host_tools(web tools/web)
