# Installs the MinGW runtime DLLs that the program, Qt's DLLs and Qt's plugins load, as CMake
# finds them from their imports, each stripped and with the licence of the Debian package it
# comes from. Any other DLL they load must be Windows' own, or the install stops. Runs in
# `cmake --install`, where CMAKE_INSTALL_PREFIX is the prefix of this install.
#
# Set by the install rule: program, qt_dlls and plugins (the files whose imports are read),
# folder (the program's folder, relative to the prefix), runtime_dirs (the compiler's library
# folders: its runtime DLLs, and the import libraries of Windows' DLLs), objdump, strip.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${objdump}")

# CMake 3.25 looks each DLL up by its name in lower case, which on Linux never finds
# Qt6Core.dll: Qt's DLLs, which their own install rule puts in, are read but not looked up.
set(qt_names)
foreach(dll IN LISTS qt_dlls)
    cmake_path(GET dll FILENAME name)
    string(TOLOWER "${name}" name)
    string(REPLACE "." "\\." name "${name}")
    list(APPEND qt_names "^${name}$")
endforeach()

file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${program}"
    LIBRARIES ${qt_dlls}
    MODULES ${plugins}
    DIRECTORIES ${runtime_dirs}
    # An API set is a name that Windows' loader maps onto its own DLLs.
    PRE_EXCLUDE_REGEXES ${qt_names} "^api-ms-win-" "^ext-ms-win-"
    RESOLVED_DEPENDENCIES_VAR runtime_dlls
    UNRESOLVED_DEPENDENCIES_VAR windows_dlls)

# A DLL found nowhere here is Windows' own when MinGW-w64 links it through an import library.
foreach(dll IN LISTS windows_dlls)
    string(REGEX REPLACE "\\.dll$" "" name "${dll}")
    set(import_library)
    foreach(dir IN LISTS runtime_dirs)
        if(EXISTS "${dir}/lib${name}.a")
            set(import_library "${dir}/lib${name}.a")
        endif()
    endforeach()
    if(NOT import_library)
        message(FATAL_ERROR "${dll}, which the program or Qt loads, is neither Qt's, MinGW's "
                            "nor Windows' own")
    endif()
endforeach()

cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE destination)
string(REGEX REPLACE "(.)/$" "\\1" destination "${destination}")
set(packages)
foreach(dll IN LISTS runtime_dlls)
    file(REAL_PATH "${dll}" dll)
    cmake_path(GET dll FILENAME name)
    file(INSTALL "${dll}" DESTINATION "${destination}" TYPE SHARED_LIBRARY)
    # Debian's runtime DLLs carry their debugging information. strip writes the time of
    # SOURCE_DATE_EPOCH into the file's header where that is set, else the time it runs.
    execute_process(COMMAND "${strip}" --strip-unneeded "$ENV{DESTDIR}${destination}/${name}"
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-query --search "${dll}"
                    OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    string(REGEX MATCH "^[^:,]+" package "${owner}")
    if(failed OR NOT package)
        message(FATAL_ERROR "${dll} belongs to no Debian package, so its licence is unknown")
    endif()
    list(APPEND packages "${package}")
endforeach()

list(REMOVE_DUPLICATES packages)
foreach(package IN LISTS packages)
    file(REAL_PATH "/usr/share/doc/${package}/copyright" copyright)
    file(INSTALL "${copyright}" DESTINATION "${destination}/licenses"
         RENAME "MinGW-${package}-copyright.txt")
endforeach()
