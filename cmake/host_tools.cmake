# A build for another machine (the page, Windows) still runs its build-time tools here, so it
# takes them from a host build of the same sources: import_host_tools(page tools/web) names the
# build and the script that makes the host build first.
set(GLOMBA_HOST_TOOLS "" CACHE PATH "A host build of Glomba whose tools this build runs")

function(import_host_tools build_name script)
  foreach(tool atlas_converter sound_converter font_converter icon_maker)
    if(NOT EXISTS "${GLOMBA_HOST_TOOLS}/tools/${tool}")
      message(FATAL_ERROR "The ${build_name} build runs the host's ${tool}: build it natively "
        "first and pass its build folder as -DGLOMBA_HOST_TOOLS=... (${script} does both)")
    endif()
    add_executable(${tool} IMPORTED)
    set_target_properties(${tool} PROPERTIES
      IMPORTED_LOCATION "${GLOMBA_HOST_TOOLS}/tools/${tool}")
  endforeach()
endfunction()
