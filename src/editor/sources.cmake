# Which library each file of src/editor/ is built into.

target_sources(brvn_ui PRIVATE editor/editortext.h editor/editortext.cpp
                               editor/largefilearrival.h editor/largefilearrival.cpp
                               editor/linebytes.h editor/linebytes.cpp
                               editor/linelimit.h editor/linelimit.cpp
                               editor/inputfilters.h editor/inputfilters.cpp
                               editor/filedrops.h editor/filedrops.cpp
                               editor/caretplace.h editor/caretplace.cpp)
target_sources(brvn_core PRIVATE editor/keystrokes.h editor/keystrokes.cpp)
target_sources(brvn_ui PRIVATE editor/keysender.h editor/keysender.cpp)
target_sources(brvn_ui PRIVATE editor/editcommands.h editor/editcommands.cpp)
target_sources(brvn_core PRIVATE editor/documenttext.h)
target_sources(brvn_ui PRIVATE editor/linechanges.h editor/linechanges.cpp
                               editor/problemmarks.h editor/problemmarks.cpp
                               editor/editorlines.h)
target_sources(brvn_core PRIVATE editor/documentcopy.h editor/documentcopy.cpp)
target_sources(brvn_core PRIVATE editor/textsearch.h editor/textsearch.cpp
                                 editor/gotoline.h editor/gotoline.cpp)
target_sources(brvn_ui PRIVATE editor/findbar.h editor/findbar.cpp
                               editor/linenumbermargin.h editor/linenumbermargin.cpp)
