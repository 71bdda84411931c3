// The settings reader and writer. Oracles: whatever the file holds, what is
// written back has seventeen lines and reads back to itself, and every value
// either survives or falls back to what the reader gives a damaged value (a
// font size survives to the six decimals the file keeps).
#include "documents/settingsfile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Settings first = SettingsFile::parse(bytes);
    const QByteArray written = SettingsFile::serialize(first);
    if (written.count("\r\n") != 17 || written.count('\n') != 17 || written.count('\r') != 17)
        std::abort();
    const Settings back = SettingsFile::parse(written);
    if (SettingsFile::serialize(back) != written)
        std::abort();
    const Settings defaults;
    if (back.fontName != first.fontName && back.fontName != defaults.fontName)
        std::abort();
    if (back.initialFolder != first.initialFolder && !back.initialFolder.isEmpty())
        std::abort();
    if (back.recentCount > first.recentCount || back.splash != first.splash || back.bold != first.bold
        || back.windowState != first.windowState
        || std::abs(back.fontSize - first.fontSize) > 1e-6 * first.fontSize)
        std::abort();
    if (SettingsFile::splashSetting(bytes) != first.splash)
        std::abort();
    return 0;
}
