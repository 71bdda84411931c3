# files of src/prefs

