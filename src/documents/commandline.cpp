// The usage and version texts, and the paths cut from a command line's bytes
// or from a drop's URI list.
#include "commandline.h"

#include "brvn/version.h"
#include "platform/utf8.h"

namespace CommandLine {

namespace {
// The command line is joined with single spaces and then cut at this exact three-byte sequence, so
// "a.exs / b.exs" names two files but "a.exs/b.exs" or "a.exs  /  b.exs" names one.
const QByteArray Separator = QByteArrayLiteral(" / ");
// Compared against the end of the path's bytes with letter case counting and no dot required.
const QByteArray Extension = QByteArrayLiteral("exs");
const QString Usage = QStringLiteral(
    "使い方: brvn [ファイル [/ ファイル ...]]\n"
    "        brvn --line 行 [--column 桁] ファイル\n"
    "        brvn --check [--column-unit=display|byte] ファイルまたはフォルダー ...\n"
    "        brvn --help | -h | --version | -v\n"
    "\n"
    "Brisvane 拡張ショートカットファイル（.exs）を編集します。\n"
    "\n"
    "  (ファイルなし)            新規ショートカット作成ウィザードを開きます。\n"
    "  ファイル                  そのファイルを開きます。\n"
    "  ファイル / ファイル ...   \" / \" で区切った複数のファイルから、開くファイルを\n"
    "                            選ぶウィンドウを開きます。\n"
    "  --line 行 --column 桁    ファイルを開き、その行と桁（--check が表示する\n"
    "                            行と桁）にカーソルを置きます。--column は省略でき\n"
    "                            ます。最初の引数のときだけ働きます。\n"
    "  --check ファイル ...      ファイルの関数を調べ、問題を1行に1つずつ\n"
    "                            「パス:行:桁: エラー|警告|注意: 内容」の形で表示し、\n"
    "                            最後の行に件数を表示して終了します。フォルダーは、\n"
    "                            その中（サブフォルダーを含む）の .exs ファイルを\n"
    "                            調べます（拡張子の大文字と小文字は区別しません）。\n"
    "                            UTF-8 のファイルは UTF-8 として読み、そのことを\n"
    "                            注意として表示します。桁は、全角文字を2、タブを次の\n"
    "                            8の倍数までと数えます（--column-unit=byte では\n"
    "                            UTF-8 のバイト数）。終了コードはエラーなし 0、\n"
    "                            エラーあり 1、読めないファイルあり 2 です。\n"
    "  --help, -h                この説明を表示して終了します。\n"
    "  --version, -v             バージョンを表示して終了します。\n"
    "\n"
    "--help などは、ただ一つの引数のときだけ働き、ウィンドウを開きません。\n"
    "--check は最初の引数のときに働き、ウィンドウを開かず、画面も要りません。\n"
    "引数は半角スペースでつないでから \" / \" で区切るので、\" / \" を含むパスは\n"
    "指定できません。Qt のオプション（-style、-platform など）は Qt が受け取り、\n"
    "ファイルとしては扱いません。\n");

}  // namespace

// Index 0 is the program's own name and is skipped; each later argument's bytes go through
// Utf8::fileName.
QStringList arguments(int argc, const char *const *argv)
{
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list << Utf8::fileName(argv[i]);
    return list;
}

std::optional<QString> answerWithoutWindow(const QStringList &arguments)
{
    // Only a lone argument is answered; "--help x.exs" falls through and names files.
    if (arguments.size() != 1)
        return std::nullopt;
    const QString &only = arguments.constFirst();
    if (only == QLatin1String("--help") || only == QLatin1String("-h"))
        return Usage;
    if (only == QLatin1String("--version") || only == QLatin1String("-v"))
        return QStringLiteral("brvn ") + BrvnVersion::Text + QLatin1Char('\n');
    return std::nullopt;
}

QList<FilePath> files(const QList<QByteArray> &arguments)
{
    const QByteArray line = arguments.join(' ');
    QList<FilePath> pieces;
    // No arguments, or a single empty one, join to an empty line and give an empty list instead of
    // one empty path.
    if (line.isEmpty())
        return pieces;
    qsizetype from = 0;
    // For "a.exs / b.exs" the separator is found at 5, giving "a.exs"; from then moves to 8, past
    // the separator.
    for (qsizetype at; (at = line.indexOf(Separator, from)) >= 0; from = at + Separator.size())
        pieces << FilePath::fromBytes(QByteArrayView(line).sliced(from, at - from));
    // The rest after the last separator is always added, so a line ending in " / " gives a final
    // empty piece.
    pieces << FilePath::fromBytes(QByteArrayView(line).sliced(from));
    return pieces;
}

QList<FilePath> files(int argc, const char *const *argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return files(arguments);
}

Start start(const QList<QByteArray> &arguments)
{
    // A number from 1, in decimal digits alone.
    const auto number = [&](qsizetype at) -> std::optional<qsizetype> {
        // Digits alone, so "+3", "-1" and "1e2" are refused; a value too big for toLongLong fails
        // ok, and 0 fails the n >= 1 test.
        if (at >= arguments.size() || arguments[at].isEmpty())
            return std::nullopt;
        for (char c : arguments[at])
            if (c < '0' || c > '9')
                return std::nullopt;
        bool ok = false;
        const qlonglong n = arguments[at].toLongLong(&ok);
        return ok && n >= 1 ? std::optional<qsizetype>(n) : std::nullopt;
    };
    Start s;
    qsizetype used = 0;
    // More than two arguments are needed, so a file follows the number: ["--line","12","a.exs"]
    // gives place {12, 1}, and files are cut from index 2.
    if (arguments.size() > 2 && arguments[0] == "--line" && number(1)) {
        s.place = Place{*number(1), 1};
        used = 2;
        // Likewise a file must follow the column; a malformed "--column" pair is left in place and
        // becomes part of the file names.
        if (arguments.size() > 4 && arguments[2] == "--column" && number(3)) {
            s.place->column = *number(3);
            used = 4;
        }
    }
    s.files = files(arguments.mid(used));
    return s;
}

Start start(int argc, const char *const *argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return start(arguments);
}

QList<FilePath> droppedFiles(QByteArrayView uriList)
{
    QList<FilePath> found;
    // Split at '\n' and trimmed, so CRLF lines lose their '\r'.
    for (QByteArray line : uriList.toByteArray().split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || !line.startsWith("file:"))
            continue;
        QByteArray rest = line.mid(5);
        // "file:///path", "file://localhost/path", and the short "file:/path".
        if (rest.startsWith("//")) {
            // For "//localhost/tmp/a.exs", slash is 11, host is "localhost" and rest becomes
            // "/tmp/a.exs"; "///x" gives slash 2 and an empty host.
            const qsizetype slash = rest.indexOf('/', 2);
            const QByteArray host = rest.mid(2, slash < 0 ? -1 : slash - 2);
            if (slash < 0 || !(host.isEmpty() || host == "localhost"))
                continue;
            rest = rest.mid(slash);
        }
        if (!rest.startsWith('/'))
            continue;
        // A query or a fragment is no part of a file's name.
        for (const char mark : {'?', '#'}) {
            if (const qsizetype at = rest.indexOf(mark); at >= 0)
                rest.truncate(at);
        }
        // The decoded bytes are taken as they are, with no UTF-8 interpretation.
        found << FilePath::fromBytes(QByteArray::fromPercentEncoding(rest));
    }
    return found;
}

QString testedExtension(const QString &path)
{
    // QString::right gives the whole path when it has fewer than three characters.
    return path.right(Extension.size());
}

bool hasShortcutExtension(const FilePath &path)
{
    return path.bytes().endsWith(Extension);
}

}  // namespace CommandLine
