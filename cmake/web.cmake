# The web build (the web preset, with Emscripten's toolchain): the targets the desktop build
# finds as packages are Emscripten's own here, so every library links them under the same names.
# Included by the root CMakeLists.txt instead of the find_package calls; tools/web drives it.

# Emscripten's GLFW 3 and its emulation of fixed-function OpenGL on WebGL. It has no GLU: the
# renderer brings its own look-at camera in the web build.
add_library(glfw INTERFACE)
target_link_options(glfw INTERFACE -sUSE_GLFW=3)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sLEGACY_GL_EMULATION=1)
add_library(OpenGL::GLU INTERFACE IMPORTED)

# The build-time tools run on the machine that builds, so they come from a host build of the
# same sources (tools/web makes one first).
set(GLOMBA_HOST_TOOLS "" CACHE PATH "A host build of Glomba whose tools the web build runs")
if(NOT EXISTS "${GLOMBA_HOST_TOOLS}/tools/atlas_converter")
  message(FATAL_ERROR "The web build runs the host's art converter: build the game natively "
    "first and pass its build folder as -DGLOMBA_HOST_TOOLS=... (tools/web does both)")
endif()
add_executable(atlas_converter IMPORTED)
set_target_properties(atlas_converter PROPERTIES
  IMPORTED_LOCATION "${GLOMBA_HOST_TOOLS}/tools/atlas_converter")
