brvn_add_test(tst_aboutreport prefs/tst_aboutreport.cpp)
brvn_add_test(tst_prefswindows prefs/tst_prefswindows.cpp)
