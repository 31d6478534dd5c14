# What the Windows build ships, in build-windows/dist/: glomba-<version>-windows-x86_64.zip
# (glomba.exe, OpenAL32.dll, the README and every licence) and the installer made from the same
# files with NSIS. The exe is a windowed program carrying the game's icon, its version and its
# manifest. Included at the end of the root CMakeLists.txt in the Windows build; the
# windows_dist target (tools/windows builds it) makes both.
find_program(MAKENSIS makensis REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(GLOMBA_WINDOWS_NAME glomba-${PROJECT_VERSION}-windows-x86_64)
set(windows_dir ${PROJECT_BINARY_DIR}/windows)
if(PROJECT_VERSION_PATCH STREQUAL "")
  set(GLOMBA_VERSION_PATCH 0)
else()
  set(GLOMBA_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()

# The icon, drawn from the source tile of the art at the sizes Windows shows (the largest kept as
# PNG, as Windows reads it).
set(icon_pngs "")
foreach(size 16 32 48 64 256)
  set(png ${windows_dir}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_dir}
    COMMAND icon_maker ${PROJECT_SOURCE_DIR}/assets/atlas.png ${size} ${png}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/atlas.png
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
set(GLOMBA_WINDOWS_ICON ${windows_dir}/glomba.ico)
add_custom_command(OUTPUT ${GLOMBA_WINDOWS_ICON}
  COMMAND ${ICOTOOL} -c -o ${GLOMBA_WINDOWS_ICON} ${windows_dir}/icon-16.png
    ${windows_dir}/icon-32.png ${windows_dir}/icon-48.png ${windows_dir}/icon-64.png
    --raw=${windows_dir}/icon-256.png
  DEPENDS ${icon_pngs}
  COMMENT "Making the Windows icon"
  VERBATIM)

# The icon, the version and the manifest, compiled into the exe with windres.
set(GLOMBA_WINDOWS_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/windows/glomba.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/glomba.rc.in ${windows_dir}/glomba.rc @ONLY)
target_sources(glomba PRIVATE ${windows_dir}/glomba.rc)
set_source_files_properties(${windows_dir}/glomba.rc TARGET_DIRECTORY glomba PROPERTIES
  OBJECT_DEPENDS "${GLOMBA_WINDOWS_ICON};${GLOMBA_WINDOWS_MANIFEST}")
add_custom_target(glomba_windows_icon DEPENDS ${GLOMBA_WINDOWS_ICON})
add_dependencies(glomba glomba_windows_icon)
# A windowed program: started from the Start menu, no console opens (the shell attaches to the
# console of a cmd or PowerShell that starts it). Stripped, as shipped.
set_target_properties(glomba PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(glomba PRIVATE -s)

# OpenAL Soft beside the game, in the build too, so build-windows/glomba.exe runs as it is.
set(openal_dll ${GLOMBA_WINDOWS_LIBRARIES}/bin/OpenAL32.dll)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/OpenAL32.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${openal_dll} ${PROJECT_BINARY_DIR}/OpenAL32.dll
  DEPENDS ${openal_dll}
  VERBATIM)
add_custom_target(glomba_openal_dll ALL DEPENDS ${PROJECT_BINARY_DIR}/OpenAL32.dll)

# Every file shipped, as "source|place in the folder". The statically linked C++ runtime is
# under GCC's runtime exception; the thread library's notice comes with mingw-w64's copyright;
# the words are drawn from Terminus Font (the font the build converts), under the OFL.
set(shipped
  "$<TARGET_FILE:glomba>|glomba.exe"
  "${openal_dll}|OpenAL32.dll"
  "${PROJECT_SOURCE_DIR}/README.md|README.md"
  "${PROJECT_SOURCE_DIR}/LICENSE|licences/Glomba-LICENSE.txt"
  "${GLOMBA_WINDOWS_LIBRARIES}/licences/GLFW-LICENSE.md|licences/GLFW-LICENSE.md"
  "${GLOMBA_WINDOWS_LIBRARIES}/licences/OpenAL-Soft-COPYING.txt|licences/OpenAL-Soft-COPYING.txt"
  "/usr/share/doc/mingw-w64-common/copyright|licences/mingw-w64-copyright.txt"
  "/usr/share/doc/xfonts-terminus/copyright|licences/Terminus-Font-LICENSE.txt")

# The folder the zip holds and the installer's lists of what to install and to remove.
set(stage ${windows_dir}/stage/${GLOMBA_WINDOWS_NAME})
set(stage_commands "")
set(stage_depends "")
set(install_lines "")
set(uninstall_lines "")
set(folders "")
foreach(entry ${shipped})
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 source)
  list(GET pair 1 place)
  get_filename_component(folder ${place} DIRECTORY)
  string(REPLACE "/" "\\" windows_place "${place}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy ${source} ${stage}/${place})
  list(APPEND stage_depends ${source})
  string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
  string(APPEND install_lines "File \"/oname=$INSTDIR\\${windows_place}\" \"${stage}/${place}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_place}\"\n")
  if(folder AND NOT folder IN_LIST folders)
    list(APPEND folders ${folder})
  endif()
endforeach()
foreach(folder ${folders})
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
file(WRITE ${windows_dir}/install_files.nsh "${install_lines}")
file(WRITE ${windows_dir}/uninstall_files.nsh "${uninstall_lines}")

set(dist ${PROJECT_BINARY_DIR}/dist)
set(zip ${dist}/${GLOMBA_WINDOWS_NAME}.zip)
set(installer ${dist}/${GLOMBA_WINDOWS_NAME}-setup.exe)
add_custom_command(OUTPUT ${zip} ${installer}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${windows_dir}/stage
  ${stage_commands}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${windows_dir}/stage
    ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${GLOMBA_WINDOWS_NAME}
  COMMAND ${MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
    -DVERSION4=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${GLOMBA_VERSION_PATCH}.0
    -DOUTFILE=${installer}
    -DICON=${GLOMBA_WINDOWS_ICON} -DFILES=${windows_dir}/install_files.nsh
    -DUNINSTALL_FILES=${windows_dir}/uninstall_files.nsh
    ${PROJECT_SOURCE_DIR}/cmake/windows/glomba.nsi
  DEPENDS glomba ${stage_depends} ${GLOMBA_WINDOWS_ICON}
    ${PROJECT_SOURCE_DIR}/cmake/windows/glomba.nsi
  COMMENT "Making the zip and the installer in ${dist}"
  VERBATIM)
add_custom_target(windows_dist DEPENDS ${zip} ${installer})
add_dependencies(windows_dist glomba_openal_dll)
