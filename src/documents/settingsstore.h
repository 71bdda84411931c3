#pragma once

#include "documents/extrasettings.h"
#include "documents/settingsfile.h"

#include <QString>
#include <optional>

// The files of settings kept in the program's data folder: BRVN.ini
// (window, editor font, splash, recent files), the choices beyond it in
// BRVNExtra.ini, and UserName.ini (the name in the About box). All three are
// read and written here alone, through the document reader and writer, so
// every file of the program is written the same safe way.
class SettingsStore
{
public:
    explicit SettingsStore(QString folder) : m_folder(std::move(folder)) {}

    QString settingsPath() const;
    QString userNamePath() const;

    // None when there is no BRVN.ini (the first start). A file that cannot
    // be read or is damaged gives what parse() makes of it: defaults.
    std::optional<Settings> readSettings() const;
    // The splash setting alone, read before anything else is loaded.
    bool splashSetting() const;
    bool writeSettings(const Settings &settings) const;

    QString extraSettingsPath() const;
    // The file layer of ExtraSettingsStore, the one keeper of BRVNExtra.ini
    // while the program runs. Defaults when there is no such file or it
    // cannot be read.
    ExtraSettings readExtraSettings() const;
    bool writeExtraSettings(const ExtraSettings &settings) const;

    // The name strip's text kept in UserName.ini; none without a usable file.
    std::optional<QString> readUserName() const;
    // Writes the name as the file's one quoted line, also when it was only
    // read; nothing when the name would read back as another, so that such
    // a file stays byte for byte.
    bool writeUserName(const QString &stripText) const;

private:
    QString m_folder;
};
