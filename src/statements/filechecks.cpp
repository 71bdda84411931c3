#include "filechecks.h"

#include "documents/documentfile.h"
#include "documents/documentlines.h"
#include "documents/messages.h"
#include "statements/statementchecks.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <optional>

// brvn --check: files read as the editor reads them, folders walked for
// their .exs files, and each problem printed as compilers print theirs.
namespace FileChecks {

namespace {

// A read file's lines with the bytes kept for some of them.
class FileLines : public DocumentLines
{
public:
    explicit FileLines(const LineFile::Content &content) : m_lines(content.lines())
    {
        for (const LineFile::KeptLine &k : content.kept)
            m_kept.insert(k.line, k.bytes);
    }
    qsizetype count() const override { return m_lines.size(); }
    QString text(qsizetype line) const override { return m_lines.value(line); }
    const QByteArray *keptBytes(qsizetype line) const override
    {
        const auto found = m_kept.constFind(line);
        return found == m_kept.cend() ? nullptr : &found.value();
    }

private:
    QStringList m_lines;
    QHash<qsizetype, QByteArray> m_kept;
};

// A message of the editor's boxes on one line.
QString oneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QString());
}

// The file's content as the editor opens it, or why it cannot be opened, in
// the words the editor shows.
std::optional<LineFile::Content> readAsTheEditor(const QString &path, QString *failure)
{
    QByteArray bytes;
    DocumentFile::ReadError error = DocumentFile::ReadError::None;
    QString reason;
    if (!DocumentFile::readBytes(FilePath::fromName(path), bytes, &error, &reason)) {
        switch (error) {
        case DocumentFile::ReadError::NotFound:
            *failure = oneLine(Messages::FileNotFound);
            break;
        case DocumentFile::ReadError::OutOfMemory:
            *failure = oneLine(Messages::OutOfMemory);
            break;
        default:
            *failure = oneLine(reason);
            break;
        }
        return std::nullopt;
    }
    if (const auto tooLong = LineFile::firstLineLongerThan(bytes)) {
        *failure = Messages::lineTooLong(tooLong->line, tooLong->bytes);
        return std::nullopt;
    }
    return LineFile::parse(bytes);
}

}  // namespace

QStringList filesOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QStringLiteral(".exs")))
            files << file;
    }
    std::sort(files.begin(), files.end());
    return files;
}

int run(const QStringList &paths, QTextStream &out, Totals *totalsOut)
{
    Totals totals;
    if (paths.isEmpty()) {
        out << QStringLiteral("brvn --check: 調べるファイルかフォルダーを指定して下さい。") << '\n';
        out.flush();
        return Unreadable;
    }
    for (const QString &named : paths) {
        for (const QString &path : filesOf(named)) {
            ++totals.files;
            QString failure;
            const std::optional<LineFile::Content> content = readAsTheEditor(path, &failure);
            if (!content) {
                ++totals.unreadable;
                out << path << QStringLiteral(": エラー: ") << failure << '\n';
                continue;
            }
            const FileLines lines(*content);
            for (qsizetype line = 0; line < lines.count(); ++line) {
                for (const LineProblem &p : StatementChecks::checkLine(lines, line)) {
                    switch (p.severity) {
                    case LineProblem::Severity::Error: ++totals.errors; break;
                    case LineProblem::Severity::Warning: ++totals.warnings; break;
                    case LineProblem::Severity::Note: ++totals.notes; break;
                    }
                    out << path << ':' << (line + 1) << ':' << (p.start + 1) << QStringLiteral(": ")
                        << StatementChecks::severityWord(p.severity) << QStringLiteral(": ") << p.message << '\n';
                }
            }
        }
    }
    out << QStringLiteral("%1個のファイルを調べました：エラー%2件、警告%3件、注意%4件、読めなかったファイル%5件")
               .arg(totals.files).arg(totals.errors).arg(totals.warnings).arg(totals.notes).arg(totals.unreadable)
        << '\n';
    out.flush();
    if (totalsOut)
        *totalsOut = totals;
    if (totals.unreadable > 0)
        return Unreadable;
    return totals.errors > 0 ? Errors : NoErrors;
}

}  // namespace FileChecks

namespace StatementChecks {

QString severityWord(LineProblem::Severity severity)
{
    switch (severity) {
    case LineProblem::Severity::Error:
        return QStringLiteral("エラー");
    case LineProblem::Severity::Warning:
        return QStringLiteral("警告");
    case LineProblem::Severity::Note:
        break;
    }
    return QStringLiteral("注意");
}

}  // namespace StatementChecks
