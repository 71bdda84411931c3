#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The texts of the About box's reports, from the system's own figures.
namespace AboutReport {

// The memory report: fifteen lines, each behind a CR LF, so the text begins
// with an empty line. Physical memory from MemTotal and MemAvailable, the
// page file from SwapTotal and SwapFree, the virtual memory from the
// address space a process may use and what this process leaves of it.
QString memoryReport(const QString &meminfo, const QString &processStatus);

// A figure in the "0,0" pattern: digits in groups of three, at least two.
QString grouped(qint64 value);

// The three lines of a volume's details.
QString volumeDetails(qint64 total, qint64 free, qint64 available);

enum class VolumeKind { Unknown, Removable, Fixed, Network, CdRom, RamDisk };

struct Volume {
    QString mountPoint;
    VolumeKind kind = VolumeKind::Unknown;
    bool operator==(const Volume &) const = default;
};

// The volumes an author would recognise, in the order of the mount table:
// pseudo and system mounts and the layers of containers left out.
QList<Volume> volumes(const QString &mountinfo, const QStringList &removableDevices);

// The entry of the volume list: the mount point and its type text.
QString volumeEntry(const Volume &volume);

QString resolution(int width, int height);
// The colour count of a screen of this depth (one plane).
QString colours(int bitsPerPixel);

}  // namespace AboutReport
