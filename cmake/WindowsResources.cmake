# Gives a Windows program its manifest and its version resource (see
# src/platform/windows_resources/): quimbo_windows_resources(TARGET DESCRIPTION "…" [WINDOW])
# A WINDOW program also asks for the Common Controls 6 and leaves its DPI awareness to Qt, which
# sets per-monitor v2 when it starts (or, embedded in Tempario's window, Tempario's own: an
# awareness set by the manifest could not be changed any more); the others declare themselves
# aware of the system's scaling.
function(quimbo_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(ARG "WINDOW" "DESCRIPTION" "" ${ARGN})
    set(QUIMBO_RESOURCE_NAME ${target})
    set(QUIMBO_RESOURCE_DESCRIPTION "${ARG_DESCRIPTION}")
    set(QUIMBO_RESOURCE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
    set(QUIMBO_RESOURCE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
    set(dpi_2005 "http://schemas.microsoft.com/SMI/2005/WindowsSettings")
    if(ARG_WINDOW)
        set(QUIMBO_RESOURCE_DPI "")
        set(QUIMBO_RESOURCE_DEPENDENCIES
            "  <dependency>\n    <dependentAssembly>\n      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\" processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n    </dependentAssembly>\n  </dependency>")
    else()
        set(QUIMBO_RESOURCE_DPI "      <dpiAware xmlns=\"${dpi_2005}\">true</dpiAware>")
        set(QUIMBO_RESOURCE_DEPENDENCIES "")
    endif()
    set(dir ${CMAKE_BINARY_DIR}/windows_resources/${target})
    set(QUIMBO_RESOURCE_MANIFEST ${dir}/${target}.exe.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/src/platform/windows_resources/program.manifest.in
                   ${QUIMBO_RESOURCE_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/src/platform/windows_resources/version.rc.in
                   ${dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
    set_property(SOURCE ${dir}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
                 ${QUIMBO_RESOURCE_MANIFEST})
endfunction()
