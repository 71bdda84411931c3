# files of src/app
#
# The command table, the program folder's rules and the document's owner
# need no window, so they go into brvn_core and are tested without widgets; they stay in app/ because
# only the main window and main.cpp use them.

target_sources(brvn_core PRIVATE app/programfolder.h app/programfolder.cpp)
target_sources(brvn_core PRIVATE app/commandtable.h app/commandtable.cpp)
target_sources(brvn_ui PRIVATE app/frmMain.h app/frmMain.cpp app/windowdialogs.h app/windowdialogs.cpp)
# The document's owner and its parts need no window either.
target_sources(brvn_core PRIVATE app/documentsession.h app/documentsession.cpp
                                 app/documentopening.h app/documentopening.cpp
                                 app/documentjournal.h app/documentjournal.cpp
                                 app/journalwriter.h app/journalwriter.cpp
                                 app/changewatch.h app/changewatch.cpp
                                 app/openfilemarks.h app/openfilemarks.cpp
                                 app/recoveryoffer.h app/recoveryoffer.cpp)
target_sources(brvn_ui PRIVATE app/frmSplash.h app/frmSplash.cpp)
target_sources(brvn_ui PRIVATE app/journalnotice.h app/journalnotice.cpp)
target_sources(brvn_ui PRIVATE app/maintoolbar.h app/maintoolbar.cpp)
file(GLOB toolbar_pictures CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/icons/*.svg)
list(TRANSFORM toolbar_pictures PREPEND app/)
qt_add_resources(brvn_ui brvn_toolbar_pictures PREFIX /icons BASE app/icons FILES ${toolbar_pictures})
target_sources(brvn_ui PRIVATE app/mainmenubar.h app/mainmenubar.cpp)
target_sources(brvn_ui PRIVATE app/mainplacement.h app/mainplacement.cpp)
target_sources(brvn_ui PRIVATE app/frmFileList.h app/frmFileList.cpp)
target_sources(brvn_ui PRIVATE app/frmFileNew.h app/frmFileNew.cpp)
target_sources(brvn_ui PRIVATE app/frmNewShortCut.h app/frmNewShortCut.cpp)
target_sources(brvn_ui PRIVATE app/frmHelp.h app/frmHelp.cpp)
target_sources(brvn_ui PRIVATE app/editortools.h app/editortools.cpp app/frmGoToLine.h app/frmGoToLine.cpp)
# The program's own icon, from the one source that the desktop files use too.
qt_add_resources(brvn_ui brvn_app_icon PREFIX /brvn BASE ${CMAKE_SOURCE_DIR}/packaging
                 FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.brvn.ShortcutEditor.svg)
