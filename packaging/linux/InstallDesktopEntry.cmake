# Installs the desktop entry with its Exec naming the program by its full installed path, so the
# menu starts the game even where the session's PATH lacks the program's folder (Debian puts
# games in /usr/games, which many sessions leave out). Runs in `cmake --install`, where
# CMAKE_INSTALL_PREFIX is the prefix of this install (--prefix may change it after configuring).
#
# Set by the install rule: desktop_entry (the entry as committed), program_dir (the program's
# folder, relative to the prefix or absolute), applications_dir (likewise), work_dir.
foreach(dir program_dir applications_dir)
    cmake_path(ABSOLUTE_PATH ${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
               OUTPUT_VARIABLE full_${dir})
endforeach()
set(program "${full_program_dir}/yubikao")

# Exec is a command line: a path with a space or another reserved character is quoted, with ",
# `, $ and \ escaped inside the quotes; then, as every string of a desktop entry, \ is doubled
# and % (which starts a field code) doubled too.
if(program MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
    set(program "\"${program}\"")
endif()
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "%" "%%" program "${program}")

file(READ "${desktop_entry}" entry)
string(REGEX MATCH "\nExec=[^\n]*" exec_line "${entry}")
if(NOT exec_line)
    message(FATAL_ERROR "${desktop_entry} has no Exec line")
endif()
string(REPLACE "${exec_line}" "\nExec=${program}" entry "${entry}")
file(WRITE "${work_dir}/yubikao.desktop" "${entry}")
file(INSTALL "${work_dir}/yubikao.desktop"
     DESTINATION "${full_applications_dir}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
