# The Windows build (the windows preset, with cmake/windows-toolchain.cmake): GLFW and OpenAL
# Soft come from the prefix tools/windows built them into, OpenGL and GLU are the system's, and
# there is no ALSA. Included by the root CMakeLists.txt before the find_package calls.
set(GLOMBA_WINDOWS_LIBRARIES "" CACHE PATH "GLFW and OpenAL Soft built for Windows (tools/windows)")
if(NOT EXISTS "${GLOMBA_WINDOWS_LIBRARIES}/lib/libglfw3.a")
  message(FATAL_ERROR "The Windows build needs GLFW and OpenAL Soft built for Windows: "
    "tools/windows builds them and passes -DGLOMBA_WINDOWS_LIBRARIES=...")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GLOMBA_WINDOWS_LIBRARIES}")
list(APPEND CMAKE_PREFIX_PATH "${GLOMBA_WINDOWS_LIBRARIES}")

# OpenAL Soft's own package gives OpenAL::OpenAL, the DLL's import library.
find_package(OpenAL CONFIG REQUIRED)
# Windows has no ALSA to quieten.
add_library(ALSA::ALSA INTERFACE IMPORTED)

# The build-time tools come from a host build of the same sources.
include(${CMAKE_CURRENT_LIST_DIR}/host_tools.cmake)
import_host_tools(Windows tools/windows)
