// The About box's texts: memory from /proc's figures, the volumes of the
// mount table an author would recognise, a drive's sizes, the display's.
#include "aboutreport.h"

#include <QHash>
#include <QSet>

namespace AboutReport {

namespace {

// A "Key:   1234 kB" line of a /proc file, in bytes; 0 when absent.
qint64 kilobytes(const QString &text, QStringView key)
{
    // Takes the first line that starts with the key followed at once by a colon, so "MemTotal"
    // does not match a line "MemTotalX:". Lines after that one are never read.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (!line.startsWith(key) || line.size() <= key.size() || line[key.size()] != u':')
            continue;
        // The text after the colon is trimmed and split on spaces: "   1234 kB" gives ["1234",
        // "kB"]. The unit is ignored and the number is always treated as kilobytes, so 1234
        // becomes 1263616 bytes. A matching line with no number, or with text that is not a
        // number, gives 0.
        const QList<QStringView> parts = line.mid(key.size() + 1).trimmed().split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return 0;
        bool ok = false;
        const qint64 value = parts.first().toLongLong(&ok);
        return ok ? value * 1024 : 0;
    }
    return 0;
}

// The lowest address above what user space may map on this machine's
// architecture (x86-64 and most 64-bit systems: 128 TiB).
constexpr qint64 UserAddressSpace = qint64(sizeof(void *)) == 8 ? (qint64(1) << 47) : (qint64(3) << 30);

// The set is built once, on the first call. A mount of any of these types is left out of the
// volume list, whatever its mount point.
const QSet<QString> &pseudoTypes()
{
    static const QSet<QString> types = {
        QStringLiteral("proc"),      QStringLiteral("sysfs"),      QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),   QStringLiteral("devpts"),     QStringLiteral("mqueue"),
        QStringLiteral("debugfs"),   QStringLiteral("tracefs"),    QStringLiteral("securityfs"),
        QStringLiteral("pstore"),    QStringLiteral("bpf"),        QStringLiteral("autofs"),
        QStringLiteral("fusectl"),   QStringLiteral("configfs"),   QStringLiteral("binfmt_misc"),
        QStringLiteral("hugetlbfs"), QStringLiteral("squashfs"),   QStringLiteral("overlay"),
        QStringLiteral("devtmpfs"),  QStringLiteral("efivarfs"),   QStringLiteral("rpc_pipefs"),
        QStringLiteral("nsfs"),      QStringLiteral("ramfs"),      QStringLiteral("selinuxfs"),
        QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.portal"),
    };
    return types;
}

// Mount points of the system itself, whatever their file system.
bool systemMountPoint(const QString &path)
{
    // A prefix matches only the whole path or a path going on after a slash: "/dev" and "/dev/shm"
    // match, "/devices" does not.
    for (const char *prefix : {"/proc", "/sys", "/dev", "/run", "/boot/efi", "/snap", "/var/lib/docker",
                               "/var/snap"}) {
        const QString p = QLatin1String(prefix);
        if (path == p || path.startsWith(p + QLatin1Char('/')))
            return true;
    }
    return false;
}

// The \040-style escapes of the mount table.
QString unescape(QStringView field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs a backslash, a digit after it and three characters after the backslash.
        // Those three are read as octal: "My\040Disk" gives "My Disk". When they are not octal, as
        // in "\089", toInt fails and the backslash is copied as it is.
        if (field[i] == u'\\' && i + 3 < field.size() && field[i + 1].isDigit()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// The file system type is tested first, so an nfs mount is Network whatever its source. Only a
// source under /dev/ can then be Removable or Fixed; any other source is Unknown.
VolumeKind classify(const QString &fsType, const QString &source, const QStringList &removable)
{
    static const QSet<QString> network = {QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                          QStringLiteral("smb3"), QStringLiteral("smbfs"),
                                          QStringLiteral("sshfs"), QStringLiteral("fuse.sshfs"),
                                          QStringLiteral("9p"), QStringLiteral("afs")};
    if (network.contains(fsType))
        return VolumeKind::Network;
    if (fsType == QLatin1String("iso9660") || fsType == QLatin1String("udf"))
        return VolumeKind::CdRom;
    if (fsType == QLatin1String("tmpfs"))
        return VolumeKind::RamDisk;
    if (!source.startsWith(QLatin1String("/dev/")))
        return VolumeKind::Unknown;
    // /dev/sdb1 belongs to the disk sdb, /dev/nvme0n1p2 to nvme0n1.
    const QString device = source.mid(5);
    // The source's device name matches a removable disk when it is equal to it or longer and
    // starts with it: with "sdb" listed, /dev/sdb1 gives "sdb1" and is Removable, and /dev/sda1
    // stays Fixed.
    for (const QString &disk : removable)
        if (device == disk || (device.startsWith(disk) && device.size() > disk.size()))
            return VolumeKind::Removable;
    return VolumeKind::Fixed;
}

}  // namespace

QString memoryReport(const QString &meminfo, const QString &processStatus)
{
    // The process's virtual size in bytes. It is 0 when the status text has no VmSize line.
    const qint64 used = kilobytes(processStatus, u"VmSize");
    // Each row is a label and a figure in bytes; -1 marks a heading or rule row with no figure.
    // The last figure is the address space minus VmSize, never below 0: on a 64-bit build a VmSize
    // of 1048576 kB gives 140737488355328 − 1073741824 = 140736414613504.
    const std::pair<const char *, qint64> lines[] = {
        {"---------", -1},
        {"物理メモリ", -1},
        {"---------", -1},
        {"合計：　　", kilobytes(meminfo, u"MemTotal")},
        {"利用可能：", kilobytes(meminfo, u"MemAvailable")},
        {"--------------", -1},
        {"ページファイル", -1},
        {"--------------", -1},
        {"合計：　　", kilobytes(meminfo, u"SwapTotal")},
        {"利用可能：", kilobytes(meminfo, u"SwapFree")},
        {"---------", -1},
        {"仮想メモリ", -1},
        {"---------", -1},
        {"合計：　　", UserAddressSpace},
        {"利用可能：", std::max<qint64>(0, UserAddressSpace - used)},
    };
    QString report;
    // Each row is put after a CR LF, which is why the report opens with an empty line. The figure
    // follows its label with "byte" attached and no space.
    for (const auto &[label, figure] : lines) {
        report += QStringLiteral("\r\n") + QString::fromUtf8(label);
        if (figure >= 0)
            report += QString::number(figure) + QStringLiteral("byte");
    }
    return report;
}

QString grouped(qint64 value)
{
    // Works on the number's size and adds the sign back at the end. A single digit gets a leading
    // zero, so 5 gives "05" and 0 gives "00".
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    // Commas go in from the right, every three digits: "1234567" becomes "1234,567" at position 4,
    // then "1,234,567" at position 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Three lines joined by CR LF, with none after the last; each figure is grouped with commas.
QString volumeDetails(qint64 total, qint64 free, qint64 available)
{
    return QStringLiteral("ドライブ全体の容量：") + grouped(total) + QStringLiteral(" byte\r\n")
           + QStringLiteral("ドライブ空き容量：") + grouped(free) + QStringLiteral(" byte\r\n")
           + QStringLiteral("ドライブ使用可能容量：") + grouped(available) + QStringLiteral(" byte");
}

// Reads the mountinfo text line by line and skips lines it cannot parse. When a mount point comes
// up again, only its first line counts, so later mounts on the same point are dropped.
QList<Volume> volumes(const QString &mountinfo, const QStringList &removableDevices)
{
    QList<Volume> out;
    QSet<QString> seen;
    for (QStringView line : QStringView(mountinfo).split(u'\n', Qt::SkipEmptyParts)) {
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        const qsizetype dash = line.indexOf(u" - ");
        if (dash < 0)
            continue;
        const QList<QStringView> head = line.left(dash).split(u' ', Qt::SkipEmptyParts);
        const QList<QStringView> tail = line.mid(dash + 3).split(u' ', Qt::SkipEmptyParts);
        // head[4] is the mount point, tail[0] the file system type and tail[1] the source; shorter
        // lines are skipped.
        if (head.size() < 5 || tail.size() < 2)
            continue;
        const QString mountPoint = unescape(head[4]);
        const QString fsType = tail[0].toString();
        const QString source = unescape(tail[1]);
        if (pseudoTypes().contains(fsType) || systemMountPoint(mountPoint) || seen.contains(mountPoint))
            continue;
        seen.insert(mountPoint);
        out.append({mountPoint, classify(fsType, source, removableDevices)});
    }
    return out;
}

QString volumeEntry(const Volume &volume)
{
    // Built once on the first call. value() would give an empty text for a kind the hash lacks,
    // but all six kinds are in it.
    static const QHash<VolumeKind, QString> texts = {
        {VolumeKind::Unknown, QStringLiteral("/ 不明")},
        {VolumeKind::Removable, QStringLiteral("/ リムーバブルディスク")},
        {VolumeKind::Fixed, QStringLiteral("/ ハードディスク")},
        {VolumeKind::Network, QStringLiteral("/ ネットワークドライブ")},
        {VolumeKind::CdRom, QStringLiteral("/ CD-ROM")},
        {VolumeKind::RamDisk, QStringLiteral("/ RAMディスク")},
    };
    // The root "/" with the text "/ 不明" gives "/ 不明" and not "// 不明"; "/home" gives "/home/ 不明".
    const QString kind = texts.value(volume.kind);
    // The root's name already ends in the separator the kind text opens with.
    if (volume.mountPoint.endsWith(u'/') && kind.startsWith(u'/'))
        return volume.mountPoint + kind.mid(1);
    return volume.mountPoint + kind;
}

QString resolution(int width, int height)
{
    return QStringLiteral("解像度：") + QString::number(width) + QStringLiteral("×") + QString::number(height);
}

QString colours(int bitsPerPixel)
{
    // 1 shifted left by the depth: 24 gives 16777216 colours. A depth of 63 or more gives 0,
    // because a 64-bit count cannot hold that shift.
    const qint64 count = bitsPerPixel >= 63 ? 0 : (qint64(1) << bitsPerPixel);
    return QStringLiteral("色数＝") + QString::number(count) + QStringLiteral("色");
}

}  // namespace AboutReport
