#pragma once

#include <QString>
#include <QStringList>

// Texts that the program shows in message boxes and dialogs, written once.
namespace Messages {

inline const QString ErrorTitle = QStringLiteral("エラー");
inline const QString SaveConfirmTitle = QStringLiteral("保存確認");
inline const QString CloseQuestion = QStringLiteral("変更されています。保存しますか？");
inline const QString DiscardQuestion = QStringLiteral("内容が変更されています。保存しますか？");

inline const QString DefaultPlacementQuestion =
    QStringLiteral("位置・サイズをデフォルトに戻してもいいですか？");
inline const QString DefaultPlacementTitle =
    QStringLiteral("ウィンドウの位置・サイズをデフォルトにする");

inline const QString FileNotFound =
    QStringLiteral("ファイルが見つかりません。\r\n"
                   "ファイルが移動・削除されていないか、ドライブが使用可能か調べてみてください。");
inline const QString OutOfMemory =
    QStringLiteral("メモリが足りなくなっています。\r\n"
                   "いくつかのアプリケーションを終了させて、メモリを確保してください。");

inline const QString Modified = QStringLiteral("変更あり");
inline const QString NotModified = QStringLiteral("変更なし");
inline const QString ProgramPanel = QStringLiteral("BrisvaneShortCutEditor");
inline QString byteCountText(qint64 bytes)
{
    return QStringLiteral("バイト数：") + QString::number(bytes) + QStringLiteral(" Byte");
}

inline const QString OpenTitle = QStringLiteral("Brisvane拡張ショートカットファイルを開く");
inline const QString SaveTitle = QStringLiteral("Brisvane拡張ショートカットファイルの保存");
inline const QString ShortcutFilter =
    QStringLiteral("Brisvane拡張ショートカットファイル(*.exs)|*.exs");

// A path whose last three characters are not "exs": those characters in
// double quotes, then the sentence, which begins with a space.
QString extensionWarning(const QString &path);

inline const QString NewShortcutQuestion = QStringLiteral("作成したショートカットを破棄してもよろしいですか？");
inline const QString NewShortcutTitle = QStringLiteral("新規ショートカットの作成");

// A path as a message names it: whole while it takes at most maxColumns
// (a full-width character takes two), otherwise its start and its end
// around "…", the end, which holds the file's name, given the larger share.
// A message box grows with its longest unbroken text, and a path of
// thousands of characters, or the names of a thousand files that the
// command line joined into one, would make it larger than the screen.
inline constexpr int PathColumns = 80;
QString shortPath(const QString &path, int maxColumns = PathColumns);

// Entries of a message, one per line behind "・": at most `most` of them,
// then 「ほかN件」 for the rest.
inline constexpr int MostListed = 10;
QString listed(const QStringList &entries, int most = MostListed);

// A save that writing refused: the file and the system's reason.
inline QString saveFailed(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイル「%1」を保存できませんでした。\r\n%2").arg(shortPath(path), reason);
}

inline QString openFailed(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイル「%1」を開けませんでした。\r\n%2").arg(shortPath(path), reason);
}

// A file that looks written by another editor, in UTF-8: read it as such,
// to be saved in the code page? With the first line that the two readings
// give differently, when there is one.
inline const QString Utf8Question =
    QStringLiteral("このファイルはUTF-8で書かれているようです。UTF-8として読み込み、"
                   "保存するときにシフトJISに変換しますか？");
QString utf8Question(qsizetype line, const QString &asUtf8, const QString &asCodePage);
inline const QString Utf8Title = QStringLiteral("文字コードの確認");
// The reason a file is not opened: a line longer than the editor can show.
QString lineTooLong(qsizetype line, qsizetype bytes);

// A save refused because a character cannot be written in the code page.
QString unsavableCharacter(char32_t ch, qsizetype line);

// A save refused because the line would not read back as it stands.
QString readsBackDifferently(qsizetype line, qsizetype column);

// Work kept in recovery journals, offered at the next start: one line per
// journal (the file's name or the new shortcut's name, and when it was last
// edited).
inline const QString RecoveryTitle = QStringLiteral("編集内容の復元");
QString recoveryQuestion(const QStringList &entries);
inline const QString RecoveryRestore = QStringLiteral("復元");
inline const QString RecoveryDiscard = QStringLiteral("破棄");
inline const QString RecoveryLater = QStringLiteral("後で");
inline const QString NewDocumentName = QStringLiteral("新規ショートカット（未保存）");
// Work too large for a document, or holding a line longer than a document
// may hold: named with its size, and offered to be saved as a file instead.
QString unopenableNote(qint64 bytes, bool lineTooLong);
inline const QString RecoverySaveElsewhere =
    QStringLiteral("開けない内容は、「復元」を選ぶと、ファイルとして別の場所に保存できます。");

// The reason a file is not opened: larger than a document may be.
QString fileTooLarge(qint64 bytes);

// A save in place cut short left the file's earlier contents in a copy.
// The recovery journal could not be written: said once, and once more when
// it is written again.
inline QString journalNotKept(const QString &reason)
{
    return QStringLiteral("編集内容を復元用に記録できません。プログラムが異常終了すると、保存していない変更は失われます。\r\n")
           + reason;
}
inline const QString JournalKeptAgain = QStringLiteral("編集内容を復元用に再び記録できるようになりました。");

inline QString leftoverCopyQuestion(const QString &path)
{
    return QStringLiteral("ファイル「%1」には、保存中に中断されたファイルの元の内容が残っています。"
                          "元の内容を開きますか？\r\n（「いいえ」を選ぶと、ファイルを今の内容のまま開きます。）")
        .arg(shortPath(path));
}

// The same copy among the work offered at start-up.
inline QString leftoverCopyEntry(const QString &fileName)
{
    return fileName + QStringLiteral("（保存中に中断されたファイルの元の内容）");
}

// The document's file as another program left it.
inline const QString OutsideChangeTitle = QStringLiteral("ファイルの変更");
inline QString overwriteChangedQuestion(const QString &path)
{
    return QStringLiteral("ファイル「%1」は、開いた後に他のプログラムによって変更されています。上書きしますか？")
        .arg(shortPath(path));
}
inline QString reloadChangedQuestion(const QString &path)
{
    return QStringLiteral("ファイル「%1」は、開いた後に他のプログラムによって変更されています。再読み込みしますか？")
        .arg(shortPath(path));
}
inline QString fileGoneNotice(const QString &path)
{
    return QStringLiteral("ファイル「%1」は、開いた後に削除されたか移動されています。元の場所に保存します。").arg(shortPath(path));
}

// Another running copy of the program has the file open.
inline const QString OpenElsewhereTitle = QStringLiteral("使用中のファイル");
inline QString openElsewhereQuestion(const QString &path)
{
    // The path on a line of its own: a long one would break the sentence anywhere.
    return QStringLiteral("このファイルは、このプログラムの別のウィンドウで開かれています。\r\n「%1」\r\n"
                          "両方で編集すると、後から保存したほうの内容だけが残ります。このまま開きますか？")
        .arg(shortPath(path));
}

}  // namespace Messages
