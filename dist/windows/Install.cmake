# What the Windows packages hold, all in one folder as Windows programs keep it: the two
# programs, the DLLs they load, Qt's plugins, the demo set, the icon, the licence and a short
# readme. scripts/windows.sh installs this into a staging folder and packs the installer
# (outfitter.nsi) and the portable zip from it.
install(TARGETS outfitter outfitter-cli RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_BINARY_DIR}/demo/ DESTINATION demo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/Readme.txt ${CMAKE_CURRENT_LIST_DIR}/outfitter-demo.cmd DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/src/windows/art/icons/program.ico DESTINATION . RENAME outfitter.ico)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# Qt's plugins: the Windows platform and its native style. Windows finds the DLLs in the
# program's folder; the plugins are looked up in folders beside it.
set(qt_plugins ${OUTFITTER_WINDOWS_DEPS}/plugins)
install(FILES ${qt_plugins}/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt_plugins}/styles/qwindowsvistastyle.dll DESTINATION styles)

# Qt's own texts in Russian (the file dialogs, the standard buttons), looked up by the program in
# "translations" beside it. A translation is the same file on every system, so the build
# machine's (Debian's qt6-translations-l10n, installed by scripts/deps.sh) serves when the Qt
# built for Windows brought none.
find_file(OUTFITTER_QTBASE_RU qtbase_ru.qm
          PATHS ${OUTFITTER_WINDOWS_DEPS}/translations /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${OUTFITTER_QTBASE_RU} DESTINATION translations)

# The DLLs: Qt's and the compiler's runtime (Deploy.cmake follows the imports).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
cmake_path(GET runtime PARENT_PATH runtime)
find_program(OUTFITTER_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
install(CODE "
    set(ROOT \"\${CMAKE_INSTALL_PREFIX}\")
    set(FILES \"\${ROOT}/outfitter.exe\" \"\${ROOT}/outfitter-cli.exe\"
              \"\${ROOT}/platforms/qwindows.dll\" \"\${ROOT}/styles/qwindowsvistastyle.dll\")
    set(DIRS [[${OUTFITTER_WINDOWS_DEPS}/bin]] [[${runtime}]] [[/usr/x86_64-w64-mingw32/lib]])
    set(OBJDUMP [[${OUTFITTER_OBJDUMP}]])
    set(STRIP [[${CMAKE_STRIP}]])
    include([[${CMAKE_CURRENT_LIST_DIR}/Deploy.cmake]])
")
