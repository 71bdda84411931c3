/*
 * Reads and writes the ProblemMarks switch, kept as a key=value line in FileName inside a given
 * folder. read parses whatever file is there, and an absent or unreadable file parses as empty,
 * which keeps the defaults. write reads the earlier file again and keeps its other lines,
 * replacing only the ProblemMarks line or appending it, with every line ended by CRLF.
 */
#include "checksettings.h"

#include "documents/documentfile.h"

#include <QFileInfo>
#include <QList>

namespace {

const QByteArray MarksKey = "ProblemMarks";

QByteArray readIfThere(const QString &path)
{
    QByteArray bytes;
    DocumentFile::ReadError error;
    QString reason;
    // A missing path, a non-file and a failed read all give empty bytes.
    if (!QFileInfo(path).isFile() || !DocumentFile::readBytes(path, bytes, &error, &reason))
        return {};
    return bytes;
}

}  // namespace

CheckSettings CheckSettings::parse(const QByteArray &bytes)
{
    CheckSettings settings;
    // trimmed() also removes a trailing \r, and the key is compared after trimming. Only "0" or
    // "1" is accepted, and a later valid line overrides an earlier one.
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        // eq > 0 skips lines that start with '=' or have no '='.
        if (eq > 0 && line.left(eq).trimmed() == MarksKey) {
            const QByteArray value = line.mid(eq + 1).trimmed();
            if (value == "0" || value == "1")
                settings.marksShown = value == "1";
        }
    }
    return settings;
}

QByteArray CheckSettings::serialize(const QByteArray &earlier) const
{
    // For example, "ProblemMarks=1".
    const QByteArray own = MarksKey + '=' + (marksShown ? '1' : '0');
    QByteArray out;
    bool written = false;
    // Blank lines are dropped, and the first ProblemMarks line is replaced where it stood while
    // later ones vanish: "A=1\r\nProblemMarks=0\r\n\r\nProblemMarks=0" with marksShown true gives
    // "A=1\r\nProblemMarks=1\r\n".
    for (const QByteArray &line : earlier.split('\n')) {
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        if (bare.isEmpty())
            continue;
        const qsizetype eq = bare.indexOf('=');
        if (eq > 0 && bare.left(eq).trimmed() == MarksKey) {
            if (!written)
                out += own + "\r\n";
            written = true;
            continue;
        }
        out += bare + "\r\n";
    }
    if (!written)
        out += own + "\r\n";
    return out;
}

CheckSettings CheckSettings::read(const QString &folder)
{
    return parse(readIfThere(folder + QLatin1Char('/') + FileName));
}

bool CheckSettings::write(const QString &folder) const
{
    const QString path = folder + QLatin1Char('/') + FileName;
    QString reason;
    // The existing file is read again so that its other lines survive; a failed write is warned
    // about and returns false.
    if (DocumentFile::write(path, serialize(readIfThere(path)), &reason))
        return true;
    qWarning("%s could not be written: %s", qPrintable(FileName), qPrintable(reason));
    return false;
}
