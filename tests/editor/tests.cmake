brvn_add_test(tst_keystrokes editor/tst_keystrokes.cpp)
brvn_add_test(tst_editcommands editor/tst_editcommands.cpp)
