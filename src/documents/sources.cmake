# files of src/documents

target_sources(brvn_core PRIVATE documents/linefile.h documents/linefile.cpp)
target_sources(brvn_core PRIVATE documents/backgrounddecoder.h documents/backgrounddecoder.cpp)
target_sources(brvn_core PRIVATE documents/recentfiles.h documents/recentfiles.cpp)
target_sources(brvn_core PRIVATE documents/vocabulary.h)
target_sources(brvn_core PRIVATE documents/documentfile.h documents/documentfile.cpp)
target_sources(brvn_core PRIVATE documents/documentstate.h)
target_sources(brvn_core PRIVATE documents/messages.h documents/messages.cpp)
target_sources(brvn_core PRIVATE documents/commandline.h documents/commandline.cpp)
target_sources(brvn_core PRIVATE documents/newshortcut.h documents/newshortcut.cpp)
target_sources(brvn_core PRIVATE documents/settingsfile.h documents/settingsfile.cpp)
target_sources(brvn_core PRIVATE documents/username.h documents/username.cpp)
target_sources(brvn_core PRIVATE documents/settingsstore.h documents/settingsstore.cpp)
