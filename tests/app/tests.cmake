
brvn_add_test(tst_frmmain app/tst_frmmain.cpp)
brvn_add_test(tst_commandtable app/tst_commandtable.cpp)
brvn_add_test(tst_maintoolbar app/tst_maintoolbar.cpp)
brvn_add_test(tst_frmsplash app/tst_frmsplash.cpp)
brvn_add_test(tst_programfolder app/tst_programfolder.cpp)
brvn_add_test(tst_documentarrival app/tst_documentarrival.cpp)
brvn_add_test(tst_newshortcut app/tst_newshortcut.cpp)
brvn_add_test(tst_help app/tst_help.cpp)
add_dependencies(tst_help brvn_help)
target_compile_definitions(tst_help PRIVATE BRVN_HELP_DIR="${BRVN_HELP_BUILD_DIR}"
                                            BRVN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
brvn_add_test(tst_recovery app/tst_recovery.cpp)
brvn_add_test(tst_editortools app/tst_editortools.cpp)
