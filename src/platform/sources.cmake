# files of src/platform

target_sources(brvn_core PRIVATE platform/cp932.h platform/cp932.cpp)
target_sources(brvn_core PRIVATE platform/utf8.h platform/utf8.cpp platform/filepath.h platform/filepath.cpp)
target_sources(brvn_core PRIVATE platform/filesystem.h platform/filesystem.cpp)
target_sources(brvn_core PRIVATE platform/services.h platform/fontnames.h)
target_sources(brvn_ui PRIVATE platform/qtservices.h platform/qtservices.cpp)
target_sources(brvn_ui PRIVATE platform/japanese.h platform/japanese.cpp)
target_sources(brvn_core PRIVATE platform/systemreason.h platform/systemreason.cpp)
target_sources(brvn_core PRIVATE platform/processes.h platform/processes.cpp)
target_sources(brvn_core PRIVATE platform/endsignals.h platform/endsignals.cpp)
