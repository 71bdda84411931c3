// The system's error numbers, and the failures of a save in place, as the
// Japanese sentences a message box shows.
#include "systemreason.h"

#include <cerrno>

namespace SystemReason {

// Looks the number up in the switch below and returns a fixed Japanese sentence for it; numbers a
// user would see as the same trouble share one sentence, for example EMFILE and ENFILE, or ESTALE,
// ENOTCONN, EHOSTDOWN and ETIMEDOUT, which all read as a lost network drive.
QString text(int errnum)
{
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("ディスクの空き領域が足りません。");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の上限 (クォータ) を超えています。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが拒否されました (権限がありません)。");
    case EROFS:
        return QStringLiteral("読み取り専用のドライブのため、書き込めません。");
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません。");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダーではないものがあります。");
    case EISDIR:
        return QStringLiteral("フォルダーです。ファイルではありません。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名またはパスが長すぎます。");
    case ELOOP:
        return QStringLiteral("シンボリックリンクの参照が多すぎます (循環している可能性があります)。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case EIO:
        return QStringLiteral("ディスクの読み書き中にエラーが発生しました。");
    case ENOMEM:
        return QStringLiteral("メモリが足りません。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です。");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("デバイスが見つかりません。");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT:
        return QStringLiteral("ネットワーク上のドライブに接続できません。");
    case EINVAL:
        return QStringLiteral("ファイル名が正しくないか、このドライブでは使えない操作です。");
    // Any number the cases do not list, zero or negative ones included, lands here; arg() writes
    // it in decimal, so -1 gives "(エラー番号 -1)".
    default:
        // The number still lets someone find the cause.
        return QStringLiteral("システムエラーが発生しました (エラー番号 %1)。").arg(errnum);
    }
}

QString notRegularFile()
{
    return QStringLiteral("通常のファイルではありません (フォルダーやデバイスなど)。");
}

// The reason goes into the closing parentheses as given, so a sentence from text() can be passed
// straight through.
QString recoveryCopyFailed(const QString &reason)
{
    return QStringLiteral("元の内容の控えを作れないため、ファイルを書き換えませんでした。(%1)").arg(reason);
}

// The path sits inside the 「」 brackets unchanged, so the user can copy it to find the copy of the
// earlier contents.
QString earlierContentsKeptAt(const QString &path)
{
    return QStringLiteral("元の内容を書き戻せませんでした。元の内容の控えは「%1」にあります。").arg(path);
}

}  // namespace SystemReason
