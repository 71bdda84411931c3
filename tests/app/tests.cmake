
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

# Typing killed at random moments, then the start that offers the work back.
add_executable(brvn_typetool app/brvn_typetool.cpp)
target_link_libraries(brvn_typetool PRIVATE brvn_testsupport)
add_test(NAME typing_kills COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/test_typing_kills.sh
                                   $<TARGET_FILE:brvn_typetool>)
set_tests_properties(typing_kills PROPERTIES TIMEOUT 1500 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
brvn_add_test(tst_fixedwindows app/tst_fixedwindows.cpp)
brvn_add_test(tst_editortools app/tst_editortools.cpp)
brvn_add_test(tst_helpexamples app/tst_helpexamples.cpp)
add_dependencies(tst_helpexamples brvn_help)
target_compile_definitions(tst_helpexamples PRIVATE BRVN_HELP_DIR="${BRVN_HELP_BUILD_DIR}")
brvn_add_test(tst_accessiblenames app/tst_accessiblenames.cpp)
brvn_add_core_test(tst_documentsession app/tst_documentsession.cpp)
brvn_add_core_test(tst_documentparts app/tst_documentparts.cpp)
brvn_add_core_test(tst_journalwriter app/tst_journalwriter.cpp)
