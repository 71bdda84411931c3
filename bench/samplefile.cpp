/*
 * Builds repeatable sample text from a seeded generator and writes sample files from it. line()
 * draws one of several statement or text shapes, fill() pads a line with random ASCII or Japanese
 * fragments, and typing() chains padded lines into keystrokes. writeSampleFile() encodes one page
 * of SamplePageLines lines once, then writes that same page until the target size is reached.
 */
#include "samplefile.h"

#include "platform/cp932.h"

#include <QFile>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fragments a line is built from. All of them are in the code page.
const QStringList &japanese()
{
    static const QStringList words = {
        u"注意してください。"_s, u"ボタンを押します"_s, u"ファイルを開きます"_s,
        u"保存"_s, u"設定画面"_s, u"表示"_s, u"選択してください"_s, u"文字列"_s,
        u"入力"_s, u"確認"_s, u"作成者：山田"_s, u"次へ進む"_s, u"終了します。"_s,
        u"「はい」"_s, u"～"_s, u"①"_s, u"Ⅱ"_s, u"髙橋"_s, u"、"_s, u"。"_s,
        u"ｱｲｳｴｵ"_s, u"ﾃｷｽﾄ"_s, u"ﾎﾞﾀﾝ"_s, u"ｶﾅ｡"_s, u"ｺﾒﾝﾄ"_s, u"　"_s,
    };
    return words;
}

const QStringList &ascii()
{
    static const QStringList words = {
        u"Button1"_s, u"OK"_s, u" "_s, u"\\b "_s, u"Ctrl+V"_s, u"abc"_s,
        u"12345"_s, u"TextBox"_s, u"Text1"_s, u" - "_s, u"(1)"_s, u"file.exs"_s,
    };
    return words;
}

}  // namespace

void SampleText::fill(QString &s, int length)
{
    while (s.size() < length) {
        // One draw in four picks the ASCII pool.
        const QStringList &pool = between(0, 3) == 0 ? ascii() : japanese();
        s += pool.at(between(0, int(pool.size()) - 1));
    }
    // The last fragment can overshoot, so the cut may split it.
    s.truncate(length);
}

QString SampleText::line()
{
    QString s;
    // With twelve outcomes, cases 0 to 2 give textin a quarter of the lines, and 9 to 11 give free
    // text.
    switch (between(0, 11)) {
    case 0:
    case 1:
    case 2:
        s = u"textin={\\fs22\\cf4\\f2\\ql "_s;
        // The target is at least one character past the prefix and at most 119, so the brace ends
        // the line at 120 characters or fewer.
        fill(s, between(int(s.size()) + 1, 119));
        s += u'}';
        break;
    case 3:
        s = u"edit=topic"_s;
        break;
    case 4:
        s = u"'コメント行 作成者：山田"_s;
        fill(s, between(int(s.size()), 120));
        break;
    case 5:
        s = u"seltext"_s;
        break;
    case 6:
        s = u"dialog=TextBox"_s;
        break;
    case 7:
        s = u"link={"_s;
        // The length counts the "link={" prefix, so the line has 11 to 61 characters with its
        // brace.
        fill(s, between(10, 60));
        s += u"}"_s;
        break;
    case 8:
        s = u"key=^v"_s;
        break;
    default:
        fill(s, between(10, 120));
        break;
    }
    return s;
}

QString SampleText::typing(int keys)
{
    QString s;
    while (s.size() < keys) {
        QString l;
        fill(l, between(10, 60));
        s += l;
        s += u'\n';
    }
    // The cut can drop the final '\n'.
    s.truncate(keys);
    return s;
}

SampleFile writeSampleFile(const QString &path, qint64 targetBytes, std::uint32_t seed)
{
    SampleFile result;
    SampleText text(seed);
    QByteArray page;
    for (int i = 0; i < SamplePageLines; ++i) {
        const QString line = text.line();
        if (!Cp932::encodeAppend(line, page)) {
            result.error = u"cannot encode: "_s + line;
            return result;
        }
        page += "\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.error = file.errorString();
        return result;
    }
    // The loop is do-while, so at least one page is written even when targetBytes is zero or less.
    do {
        if (file.write(page) != page.size()) {
            result.error = file.errorString();
            return result;
        }
        result.bytes += page.size();
        result.lines += SamplePageLines;
    } while (result.bytes < targetBytes);
    if (!file.flush())
        result.error = file.errorString();
    return result;
}
