# The folder that the Windows zip holds, as `cmake --install` lays it out in the program's
# folder (CMAKE_INSTALL_BINDIR; scripts/package-windows makes it the top): Qt's DLLs beside the
# program and Qt's plugins in the folders Qt looks for them in, the MinGW runtime DLLs all of
# these load, the read-me and every licence.
set(zip_folder ${CMAKE_INSTALL_BINDIR})
set(qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets)

install(IMPORTED_RUNTIME_ARTIFACTS ${qt_libraries} RUNTIME DESTINATION ${zip_folder})
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
    LIBRARY DESTINATION ${zip_folder}/platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
    LIBRARY DESTINATION ${zip_folder}/styles)

list(TRANSFORM qt_libraries REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE qt_dlls)
install(CODE "
    set(program [[$<TARGET_FILE:yubikao>]])
    set(qt_dlls [[${qt_dlls}]])
    set(plugins [[$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>;$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>]])
    set(folder [[${zip_folder}]])
    set(runtime_dirs [[${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES}]])
    set(objdump [[${CMAKE_OBJDUMP}]])
    set(strip [[${CMAKE_STRIP}]])
    include([[${CMAKE_CURRENT_LIST_DIR}/InstallRuntimeDlls.cmake]])")

install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION ${zip_folder})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${zip_folder} RENAME LICENSE.txt)
# The cross Qt keeps its licences and the record of its source and switches beside itself.
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION ${zip_folder}/licenses)
