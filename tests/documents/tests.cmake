brvn_add_test(tst_linefile documents/tst_linefile.cpp)
brvn_add_test(tst_utf8document documents/tst_utf8document.cpp)
brvn_add_test(tst_settingsfile documents/tst_settingsfile.cpp)
brvn_add_test(tst_recentfiles documents/tst_recentfiles.cpp)
brvn_add_test(tst_documentfile documents/tst_documentfile.cpp)
brvn_add_test(tst_filenames documents/tst_filenames.cpp)

# The file writer under faults: killed saves, a full drive, another user.
add_executable(brvn_savetool documents/brvn_savetool.cpp)
target_link_libraries(brvn_savetool PRIVATE brvn_core)
add_test(NAME save_faults COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/documents/test_save_faults.sh
                                  $<TARGET_FILE:brvn_savetool>)
set_tests_properties(save_faults PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 ENVIRONMENT "LC_ALL=C.UTF-8")
brvn_add_test(tst_commandline documents/tst_commandline.cpp)
brvn_add_test(tst_recoveryjournal documents/tst_recoveryjournal.cpp)
brvn_add_test(tst_settingsstore documents/tst_settingsstore.cpp)
brvn_add_test(tst_messages documents/tst_messages.cpp)
