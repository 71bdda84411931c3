# files of src/app

target_sources(brvn_core PRIVATE app/settingsfile.h app/settingsfile.cpp)
target_sources(brvn_core PRIVATE app/programfolder.h app/programfolder.cpp)
target_sources(brvn_ui PRIVATE app/frmMain.h app/frmMain.cpp)
target_sources(brvn_ui PRIVATE app/frmSplash.h app/frmSplash.cpp)
