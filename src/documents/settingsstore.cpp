// The settings files' places in the data folder, each read and written
// through the document reader and writer; a failed write is warned of.
#include "settingsstore.h"

#include "documents/documentfile.h"
#include "documents/username.h"
#include "platform/filesystem.h"

#include <QFileInfo>

namespace {

// A missing or unreadable file reads as empty: settings never stop a start.
std::optional<QByteArray> readIfFile(const QString &name)
{
    const FilePath path = FilePath::fromName(name);
    if (!FileSystem::isRegularFile(path))
        return std::nullopt;
    QByteArray bytes;
    DocumentFile::ReadError error;
    QString reason;
    if (!DocumentFile::readBytes(path, bytes, &error, &reason))
        bytes.clear();
    return bytes;
}

bool writeOrWarn(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (DocumentFile::write(FilePath::fromName(path), bytes, &reason))
        return true;
    qWarning("%s could not be written: %s", qPrintable(QFileInfo(path).fileName()), qPrintable(reason));
    return false;
}

}  // namespace

QString SettingsStore::settingsPath() const
{
    return m_folder + QLatin1Char('/') + SettingsFile::FileName;
}

QString SettingsStore::userNamePath() const
{
    return m_folder + QLatin1Char('/') + UserName::FileName;
}

std::optional<Settings> SettingsStore::readSettings() const
{
    const auto bytes = readIfFile(settingsPath());
    if (!bytes)
        return std::nullopt;
    return SettingsFile::parse(*bytes);
}

bool SettingsStore::splashSetting() const
{
    const auto bytes = readIfFile(settingsPath());
    return !bytes || SettingsFile::splashSetting(*bytes);
}

bool SettingsStore::writeSettings(const Settings &settings) const
{
    return writeOrWarn(settingsPath(), SettingsFile::serialize(settings));
}

QString SettingsStore::extraSettingsPath() const
{
    return m_folder + QLatin1Char('/') + ExtraSettingsFile::FileName;
}

ExtraSettings SettingsStore::readExtraSettings() const
{
    const auto bytes = readIfFile(extraSettingsPath());
    return bytes ? ExtraSettingsFile::parse(*bytes) : ExtraSettings();
}

bool SettingsStore::writeExtraSettings(const ExtraSettings &settings) const
{
    const auto earlier = readIfFile(extraSettingsPath());
    return writeOrWarn(extraSettingsPath(), ExtraSettingsFile::serialize(settings, earlier.value_or(QByteArray())));
}

std::optional<QString> SettingsStore::readUserName() const
{
    const auto bytes = readIfFile(userNamePath());
    if (!bytes)
        return std::nullopt;
    return UserName::parse(*bytes);
}

bool SettingsStore::writeUserName(const QString &stripText) const
{
    // Written anew at every closing, also when the name was only read: the
    // file then holds the one quoted line and nothing else. A name that would
    // come back as another name is not written at all, so a file whose bytes
    // do not read back as they were shown stays as it is.
    const QByteArray bytes = UserName::serialize(stripText);
    if (UserName::parse(bytes) != stripText) {
        qWarning("UserName.ini was not written: the name would not read back the same");
        return false;
    }
    return writeOrWarn(userNamePath(), bytes);
}
