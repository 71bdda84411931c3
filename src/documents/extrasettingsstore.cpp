// BRVNExtra.ini read once at start, and each changed choice put into the
// file as the disk holds it then.
#include "extrasettingsstore.h"

#include "documents/settingsstore.h"

ExtraSettingsStore::ExtraSettingsStore(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_settings(SettingsStore(m_folder).readExtraSettings())
{
}

bool ExtraSettingsStore::set(bool ExtraSettings::*choice, bool on)
{
    if (m_settings.*choice == on)
        return true;
    m_settings.*choice = on;
    const SettingsStore store(m_folder);
    ExtraSettings onFile = store.readExtraSettings();
    onFile.*choice = on;
    const bool written = store.writeExtraSettings(onFile);
    emit changed();
    return written;
}
