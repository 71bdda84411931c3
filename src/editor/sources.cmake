# files of src/editor

target_sources(brvn_ui PRIVATE editor/editortext.h editor/editortext.cpp)
