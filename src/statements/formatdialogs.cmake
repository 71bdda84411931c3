# the format, indent and line-spacing dialogs
target_sources(brvn_ui PRIVATE statements/frmFormat.h statements/frmFormat.cpp
                               statements/frmIndent.h statements/frmIndent.cpp
                               statements/frmLineinterval.h statements/frmLineinterval.cpp)
