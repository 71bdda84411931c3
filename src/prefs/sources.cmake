# files of src/prefs

target_sources(brvn_core PRIVATE prefs/aboutreport.h prefs/aboutreport.cpp
                                 prefs/fontchoice.h prefs/fontchoice.cpp)
target_sources(brvn_ui PRIVATE prefs/frmFontSelect.h prefs/frmFontSelect.cpp
                               prefs/frmAbout.h prefs/frmAbout.cpp)
