brvn_add_test(tst_cp932 platform/tst_cp932.cpp)
brvn_add_test(tst_systemreason platform/tst_systemreason.cpp)
brvn_add_test(tst_utf8 platform/tst_utf8.cpp)
brvn_add_test(tst_messageboxes platform/tst_messageboxes.cpp)
