# files of src/statements

target_sources(brvn_core PRIVATE statements/textintables.h statements/textintables.cpp
                                 statements/textincompose.h statements/textincompose.cpp
                                 statements/textinformat.h statements/textinformat.cpp)
target_sources(brvn_ui PRIVATE statements/frmmenubmp.h statements/frmmenubmp.cpp)
target_sources(brvn_ui PRIVATE statements/palettewidgets.h statements/palettewidgets.cpp)
target_sources(brvn_ui PRIVATE statements/frmFormat.h statements/frmFormat.cpp
                               statements/frmIndent.h statements/frmIndent.cpp
                               statements/frmLineinterval.h statements/frmLineinterval.cpp)
target_sources(brvn_ui PRIVATE statements/frmtextin.h statements/frmtextin.cpp
                               statements/textinbuilderpreview.h statements/textinbuilderpreview.cpp
                               statements/textinbuilderroom.h statements/textinbuilderroom.cpp)
target_sources(brvn_ui PRIVATE statements/insertandclose.h statements/insertandclose.cpp
                               statements/statementhost.h statements/statementhost.cpp)
target_sources(brvn_core PRIVATE statements/dialogblock.h statements/dialogblock.cpp)
target_sources(brvn_ui PRIVATE statements/frmDialog.h statements/frmDialog.cpp
                               statements/frmEditInsert.h statements/frmEditInsert.cpp)
target_sources(brvn_core PRIVATE statements/statementchecks.h statements/statementchecks.cpp
                                 statements/checkedstatement.h statements/checkedstatement.cpp
                                 statements/linereport.h
                                 statements/nearestwords.h statements/nearestwords.cpp
                                 statements/controlwords.h statements/controlwords.cpp
                                 statements/fullwidthslips.h statements/fullwidthslips.cpp
                                 statements/problemfixes.h statements/problemfixes.cpp
                                 statements/completion.h statements/completion.cpp
                                 statements/contextidfiles.h statements/contextidfiles.cpp
                                 statements/textinchecks.h statements/textinchecks.cpp
                                 statements/statementreading.h statements/statementreading.cpp
                                 statements/filechecks.h statements/filechecks.cpp
                                 statements/textinrender.h
                                 statements/textinrendering.h
                                 statements/textinmarkupreader.h statements/textinmarkupreader.cpp
                                 statements/textinrichtext.h statements/textinrichtext.cpp)
target_sources(brvn_core PRIVATE statements/textinpreview.h statements/textinpreview.cpp)
target_sources(brvn_ui PRIVATE statements/frmPreview.h statements/frmPreview.cpp
                               statements/previewlist.h statements/previewlist.cpp
                               statements/previewaccessible.h statements/previewaccessible.cpp
                               statements/statementaids.h statements/statementaids.cpp
                               statements/problemfixer.h statements/problemfixer.cpp
                               statements/problemlist.h statements/problemlist.cpp
                               statements/completionpopup.h statements/completionpopup.cpp)
target_sources(brvn_ui PRIVATE statements/statementcolours.h statements/statementcolours.cpp)
