brvn_add_test(tst_settingsfile app/tst_settingsfile.cpp)
brvn_add_test(tst_frmmain app/tst_frmmain.cpp)
brvn_add_test(tst_frmsplash app/tst_frmsplash.cpp)
brvn_add_test(tst_programfolder app/tst_programfolder.cpp)
