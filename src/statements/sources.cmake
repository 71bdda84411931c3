# files of src/statements

target_sources(brvn_core PRIVATE statements/vocabulary.h)
