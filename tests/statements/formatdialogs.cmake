# tests of the format, indent and line-spacing dialogs
brvn_add_test(tst_formatdialogs statements/tst_formatdialogs.cpp)
