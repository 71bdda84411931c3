brvn_add_test(tst_linefile documents/tst_linefile.cpp)
brvn_add_test(tst_recentfiles documents/tst_recentfiles.cpp)
