# files of src/documents

target_sources(brvn_core PRIVATE documents/linefile.h documents/linefile.cpp)
target_sources(brvn_core PRIVATE documents/recentfiles.h documents/recentfiles.cpp)
target_sources(brvn_core PRIVATE documents/vocabulary.h)
