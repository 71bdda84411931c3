# files of src/widgets

target_sources(brvn_core PRIVATE widgets/twips.h)
target_sources(brvn_ui PRIVATE widgets/placetwips.h widgets/waitcursor.h widgets/dialogparts.h widgets/dialogparts.cpp
                              widgets/focusafterdialogs.h widgets/focusafterdialogs.cpp
                              widgets/namedcombobox.h widgets/namedcombobox.cpp)
