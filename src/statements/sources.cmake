# files of src/statements

target_sources(brvn_core PRIVATE statements/vocabulary.h)
target_sources(brvn_core PRIVATE statements/textintables.h statements/textintables.cpp statements/textincompose.h statements/textincompose.cpp statements/textinformat.h statements/textinformat.cpp)
target_sources(brvn_ui PRIVATE statements/frmmenubmp.h statements/frmmenubmp.cpp)
target_sources(brvn_ui PRIVATE statements/palettewidgets.h statements/palettewidgets.cpp
                               statements/dialogparts.h statements/dialogparts.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/formatdialogs.cmake)
target_sources(brvn_ui PRIVATE statements/frmtextin.h statements/frmtextin.cpp)
