/*
 * Runs the statement checks from the command line, without a window. run walks each named path
 * through filesOf and reads every file with readAsTheEditor, which gives either UTF-8 lines or
 * code-page lines with kept bytes. It then hands each line to StatementChecks::checkLine and
 * prints every problem, with its column in the chosen unit. Counts accumulate in a Totals and
 * decide the exit status at the end. Beforehand, parseArguments splits the command line into paths
 * and the column unit.
 */
#include "filechecks.h"

#include "documents/documentfile.h"
#include "documents/documentlines.h"
#include "documents/messages.h"
#include "documents/utf8document.h"
#include "documents/columns.h"
#include "statements/statementchecks.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>

// brvn --check: files read as the editor reads them, folders walked for
// their .exs files, and each problem printed as compilers print theirs.
namespace FileChecks {

namespace {

// A read file's lines with the bytes kept for some of them.
class FileLines : public DocumentLines
{
public:
    // Adapts parsed content to DocumentLines. The kept bytes are indexed by line number, so the
    // checks can see the raw bytes of lines that were not plain text.
    explicit FileLines(const LineFile::Content &content) : m_lines(content.lines())
    {
        for (const LineFile::KeptLine &k : content.kept)
            m_kept.insert(k.line, k.bytes);
    }
    qsizetype count() const override { return m_lines.size(); }
    // value() gives an empty string for a line outside the list rather than failing.
    QString text(qsizetype line) const override { return m_lines.value(line); }
    const QByteArray *keptBytes(qsizetype line) const override
    {
        // The pointer refers into m_kept, so it stays valid only while this object lives and its
        // hash is unchanged. Null means the line kept no bytes.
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
    // Removes the CR LF pairs without putting a space in their place, so a two-line box message
    // prints as one line.
    return text.replace(QStringLiteral("\r\n"), QString());
}

// A file's lines as the editor opens them, and whether it was read as UTF-8.
struct ReadFile
{
    std::unique_ptr<DocumentLines> lines;
    bool utf8 = false;
};

// The file's content as the editor opens it (a file another editor wrote in
// UTF-8 as UTF-8, which the editor offers), or why it cannot be opened, in
// the words the editor shows.
std::optional<ReadFile> readAsTheEditor(const QString &path, QString *failure)
{
    // The checks run in a fixed order: a read failure first, then a line too long to open, then
    // the UTF-8 test, and only then the code-page parse.
    QByteArray bytes;
    DocumentFile::ReadError error = DocumentFile::ReadError::None;
    QString reason;
    if (!DocumentFile::readBytes(FilePath::fromName(path), bytes, &error, &reason)) {
        // Not-found and out-of-memory get the editor's own messages. Any other failure prints the
        // reason readBytes gave.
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
    // A file judged worth reading as UTF-8 is split on CR LF into plain lines with no kept bytes.
    // Its utf8 flag is set so that run prints the note.
    if (Utf8Document::worthOffering(bytes))
        return ReadFile{std::make_unique<LineList>(Utf8Document::text(bytes).split(QStringLiteral("\r\n"))), true};
    return ReadFile{std::make_unique<FileLines>(LineFile::parse(bytes)), false};
}

}  // namespace

Arguments parseArguments(const QStringList &arguments)
{
    Arguments a;
    const QString option = QStringLiteral("--column-unit=");
    // Every argument that does not start with the option is a path, so the option can stand
    // anywhere. Several unit options may be given: the last valid one wins, but an invalid one
    // leaves its error set even if a valid one follows. For example, "a.exs --column-unit=byte"
    // gives paths [a.exs] and unit Byte.
    for (const QString &argument : arguments) {
        if (!argument.startsWith(option)) {
            a.paths << argument;
            continue;
        }
        const QStringView unit = QStringView(argument).mid(option.size());
        if (unit == QLatin1String("display"))
            a.unit = Columns::Unit::Display;
        else if (unit == QLatin1String("byte"))
            a.unit = Columns::Unit::Byte;
        else
            a.error = QStringLiteral("brvn --check: --column-unit= の後ろには display か byte を書いて下さい。");
    }
    return a;
}

QStringList filesOf(const QString &path)
{
    const QFileInfo info(path);
    // Anything that is not a folder, including a path that does not exist, is passed through
    // unchanged, so reading it later reports it as unreadable.
    if (!info.isDir())
        return {path};
    QStringList files;
    // Hidden and system files are included, and the extension test below ignores case.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QStringLiteral(".exs"), Qt::CaseInsensitive))
            files << file;
    }
    // Sorting keeps the report in the same order from run to run, whatever order the file system
    // lists the files in.
    std::sort(files.begin(), files.end());
    return files;
}

int run(const QStringList &paths, QTextStream &out, Totals *totalsOut, Columns::Unit unit)
{
    Totals totals;
    // Naming nothing counts as unreadable, and no summary line is printed.
    if (paths.isEmpty()) {
        out << QStringLiteral("brvn --check: 調べるファイルかフォルダーを指定して下さい。") << '\n';
        out.flush();
        return Unreadable;
    }
    for (const QString &named : paths) {
        for (const QString &path : filesOf(named)) {
            ++totals.files;
            QString failure;
            const std::optional<ReadFile> read = readAsTheEditor(path, &failure);
            if (!read) {
                ++totals.unreadable;
                out << path << QStringLiteral(": エラー: ") << failure << '\n';
                continue;
            }
            if (read->utf8) {
                ++totals.notes;
                out << path << QStringLiteral(": 注意: ") << Utf8Note << '\n';
            }
            const DocumentLines &lines = *read->lines;
            // Line numbers are printed from 1. The column is computed from the problem's start in
            // the requested unit.
            for (qsizetype line = 0; line < lines.count(); ++line) {
                const QString text = lines.text(line);
                for (const LineProblem &p : StatementChecks::checkLine(lines, line)) {
                    switch (p.severity) {
                    case LineProblem::Severity::Error: ++totals.errors; break;
                    case LineProblem::Severity::Warning: ++totals.warnings; break;
                    case LineProblem::Severity::Note: ++totals.notes; break;
                    }
                    out << path << ':' << (line + 1) << ':' << Columns::of(text, p.start, unit) << QStringLiteral(": ")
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
    // Unreadable files outrank errors. One unreadable file and one file with errors give 2, not 1;
    // warnings and notes alone give 0.
    if (totals.unreadable > 0)
        return Unreadable;
    return totals.errors > 0 ? Errors : NoErrors;
}

}  // namespace FileChecks

namespace StatementChecks {

QString severityWord(LineProblem::Severity severity)
{
    // Note breaks out of the switch, so both Note and any value outside the three get the last
    // word.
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
