# tests of the format, indent and line-spacing dialogs
