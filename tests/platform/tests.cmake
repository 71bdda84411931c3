brvn_add_test(tst_cp932 platform/tst_cp932.cpp)
