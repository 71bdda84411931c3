/*
 * Produces one line's problems. On any non-empty line, checkLine first notes kept unreadable
 * bytes, flags characters the save cannot write using the save's own encoder, and marks statement
 * syntax typed full-width. It then reads the statement together with its neighbouring lines.
 * Unless that statement is blank or a comment, it adds warnings for leading and trailing blanks
 * and, for an unknown word, a warning with fixes to near words; for a known word it runs the
 * textin, argument and follower checks. mayHave is a cheap text test that lets whole-document fix
 * gathering skip lines that cannot hold a kind, and check runs checkLine over every line in order.
 */
#include "statementchecks.h"

#include "documents/insertiontargets.h"
#include "documents/linefile.h"
#include "documents/vocabulary.h"
#include "platform/cp932.h"
#include "statements/checkedstatement.h"
#include "statements/fullwidthslips.h"
#include "statements/linereport.h"
#include "statements/nearestwords.h"
#include "statements/statementreading.h"
#include "statements/textinchecks.h"

#include <QRegularExpression>
#include <algorithm>

// The checks of a line: what the save would refuse or keep as bytes, the
// statement's word, its argument and the lines that must come with it; a
// textin statement's markup is checked by textinchecks.
namespace StatementChecks {

namespace {

using NearestWords::nearestOf;
using NearestWords::suggestion;

// ---- the builders' words ------------------------------------------------------

QString formOf(const QString &statement)
{
    return StatementReading::formOf(statement).toString();
}

// Each form is compared with formOf's result; ShellWord drops ShellForm's last character, so a
// shell line matches whatever follows the word.
const QString TextinForm = Vocabulary::TextinPrefix;
const QString EditForm = formOf(Vocabulary::EditTitle);
const QString MenubmpForm = Vocabulary::Menubmp + QLatin1Char('=');
const QString WordForm = Vocabulary::Word + QLatin1Char('=');
const QString AddForm = Vocabulary::AddPrefix;
const QString DialogForm = formOf(Vocabulary::DialogCombo);
const QString ShellForm = formOf(Vocabulary::ShellLine);
const QString ShellWord = ShellForm.chopped(1);

const QStringList &knownForms()
{
    return StatementReading::knownForms();
}

// The arguments after "edit=": the five insertion targets and "command".
const QStringList &editArguments()
{
    // Built once, on first use, from the insertion-target table, with the EditForm prefix cut off
    // each statement by its length.
    static const QStringList arguments = [] {
        QStringList list;
        for (const InsertionTargets::Target &t : InsertionTargets::table())
            list << t.statement.mid(EditForm.size());
        list << Vocabulary::EditCommand.mid(EditForm.size());
        return list;
    }();
    return arguments;
}

const QStringList &dialogStatements()
{
    static const QStringList statements = {Vocabulary::DialogCombo, Vocabulary::DialogTextBox};
    return statements;
}

// ---- the file's bytes -------------------------------------------------------------

bool isKeptByte(QChar c)
{
    // Characters from EscapeBase+0x80 to EscapeBase+0xFF stand for bytes that were read but kept
    // as they were; byteText subtracts EscapeBase and shows the byte as two upper-case hex digits.
    return c.unicode() >= Cp932::EscapeBase + 0x80 && c.unicode() <= Cp932::EscapeBase + 0xFF;
}

QString byteText(QChar c)
{
    return QStringLiteral("%1").arg(c.unicode() - Cp932::EscapeBase, 2, 16, QLatin1Char('0')).toUpper();
}

void checkBytes(const DocumentLines &lines, qsizetype line, const QString &text, Report &report)
{
    // Bytes named in a message, at most.
    constexpr int BytesNamed = 8;
    // Adjacent kept bytes form one run, so each contiguous run gets one note.
    Runs kept;
    for (int i = 0; i < text.size(); ++i)
        if (isKeptByte(text[i]))
            kept.add(i);
    for (const Span &run : kept.spans()) {
        QStringList bytes;
        // A run of 10 bytes names its first 8 and adds the total, 10.
        for (int i = run.start; i < run.end() && bytes.size() < BytesNamed; ++i)
            if (isKeptByte(text[i]))
                bytes << byteText(text[i]);
        QString named = bytes.join(QLatin1Char(' '));
        if (run.count > bytes.size())
            named += QStringLiteral(" …（%1バイト）").arg(run.count);
        report.add(Severity::Note, run.start, run.length,
                   QStringLiteral("バイト%1はシフトJISの文字として読めません。読み込んだとおりに保存されます。")
                       .arg(named),
                   Kinds::KeptBytes);
    }

    // The save's own rule, kept bytes included, so that what is marked here
    // is exactly what the save would refuse.
    QByteArray scratch;
    LineFile::Problem problem;
    // A true result means the line saves as it is, so nothing more is reported.
    if (LineFile::encodeLine(text, lines.keptBytes(line), scratch, &problem))
        return;
    // A negative index is clamped to column 0.
    const int at = int(std::max<qsizetype>(problem.index, 0));
    // A text that would read back differently gets a one-character mark at that index, with no
    // single character to name.
    if (problem.readsBackDifferently) {
        report.add(Severity::Error, at, 1,
                   QStringLiteral("ここからの内容は、保存すると別の文字として読み込まれるため保存できません。"
                                  "読めなかったバイトを削除するか、行を元に戻して下さい。"),
                   Kinds::Unsavable);
        return;
    }
    const char32_t ch = problem.ch;
    const QString code = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    // A character above U+FFFF takes two UTF-16 units, so its mark spans two columns.
    report.add(Severity::Error, at, ch > 0xFFFF ? 2 : 1,
               QStringLiteral("文字「%1」（%2）はこのファイルの文字コード（シフトJIS）で保存できません。"
                              "別の文字に置き換えて下さい。")
                   .arg(QString::fromUcs4(&ch, 1), code),
               Kinds::Unsavable);
}

// ---- the other statements ---------------------------------------------------------

bool isShellLine(const QString &statement)
{
    // Matches exactly the word, two double-quoted arguments with no quote inside them, a comma
    // with no blanks around it, and nothing after the closing parenthesis.
    static const QRegularExpression pattern(QStringLiteral(R"(^shell\("[^"]*","[^"]*"\)$)"));
    return pattern.match(statement).hasMatch();
}

QString halfWidth(QStringView text)
{
    // Every character with a half-width counterpart is replaced by it, so a word typed with
    // full-width letters or signs can still be compared with the known words.
    QString half = text.toString();
    for (QChar &c : half)
        if (const QChar h = FullWidthSlips::halfWidthOf(c); !h.isNull())
            c = h;
    return half;
}

bool takesArgument(QStringView form)
{
    return form.endsWith(QLatin1Char('=')) || form.endsWith(QLatin1Char('('));
}

void unknownStatement(const Statement &s, const QString &form, Report &report)
{
    // A line that begins as markup does lacks its word, most likely textin=.
    const bool looksLikeMarkup = s.text.startsWith(QLatin1Char('{')) || s.text.startsWith(QLatin1Char('\\'));
    // A line that looks like markup is offered only textin=; any other line is offered the known
    // forms nearest to the half-width reading of its word.
    const QStringList nearest = looksLikeMarkup ? QStringList{TextinForm} : nearestForms(halfWidth(form));
    QList<TextFix> fixes;
    if (looksLikeMarkup)
        fixes << TextFix{s.offset, 0, TextinForm, QStringLiteral("前に%1を補う").arg(TextinForm)};
    else
        // A word put in another's place; "nowpc=1" is no "nowpc" with a 1 behind it.
        for (const QString &word : nearest)
            if (takesArgument(word) == takesArgument(form) || form.size() == s.text.size())
                fixes << TextFix{s.offset, int(form.size()), word, QStringLiteral("%1に直す").arg(word)};
    QString shown = form;
    // Words longer than 20 characters are shortened in the message.
    if (shown.size() > 20)
        shown = shown.left(20) + QStringLiteral("…");
    QString message = QStringLiteral("「%1」はこのエディタで挿入できる関数ではありません。").arg(shown);
    if (!nearest.isEmpty())
        message += suggestion(nearest);
    report.add(Severity::Warning, s.offset, int(form.size()), message, Kinds::UnknownStatement, fixes);
}

void checkArgument(const Statement &s, const QString &form, Report &report)
{
    const QString argument = s.text.mid(form.size());
    // The argument, or the word when there is none.
    const int at = argument.isEmpty() ? s.offset : s.offset + int(form.size());
    const int length = argument.isEmpty() ? int(form.size()) : int(argument.size());
    static const QRegularExpression oneToNine(QStringLiteral("^[1-9]$"));
    static const QRegularExpression zeroToNine(QStringLiteral("^[0-9]$"));

    // The anchored patterns take exactly one digit, so "menubmp=10" and "menubmp=" both fail.
    if (form == MenubmpForm && !oneToNine.match(argument).hasMatch())
        report.add(Severity::Error, at, length,
                   QStringLiteral("menubmp=の後ろには1から9までの半角数字を1つだけ書きます。"), Kinds::MenubmpNumber);
    else if (form == WordForm && !zeroToNine.match(argument).hasMatch())
        report.add(Severity::Error, at, length,
                   QStringLiteral("word=の後ろには0から9までの半角数字を1つだけ書きます。"), Kinds::WordNumber);
    else if (form == EditForm && !editArguments().contains(argument)) {
        QStringList nearest = nearestOf(argument, editArguments());
        QList<TextFix> fixes;
        for (QString &word : nearest) {
            // Each fix replaces only the argument; the word is then prefixed with EditForm so that
            // the suggestion names whole statements.
            fixes << TextFix{at, int(argument.size()), word, QStringLiteral("%1%2に直す").arg(EditForm, word)};
            word.prepend(EditForm);
        }
        // An empty argument gets the message but no fix.
        report.add(Severity::Error, at, length,
                   QStringLiteral("edit=の後ろには%1のどれかを書きます。").arg(editArguments().join(QStringLiteral("、")))
                       + suggestion(nearest),
                   Kinds::EditTarget, argument.isEmpty() ? QList<TextFix>{} : fixes);
    } else if (form == DialogForm && !dialogStatements().contains(s.text)) {
        // Both dialog statements are compared as whole lines, so a near statement replaces the
        // whole text.
        const QStringList nearest = nearestOf(s.text, dialogStatements());
        QList<TextFix> fixes;
        for (const QString &statement : nearest)
            fixes << TextFix{s.offset, int(s.text.size()), statement, QStringLiteral("%1に直す").arg(statement)};
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("「%1」はこのエディタで挿入できる関数ではありません。").arg(s.text)
                       + suggestion(nearest),
                   Kinds::DialogKind, fixes);
    }
}

void checkFollowers(const Neighbourhood &n, const QString &form, Report &report)
{
    const Statement &s = n[0];
    const int length = int(s.text.size());
    // A line put after the statement, where the line ends.
    const auto lineAfter = [&](const QString &line) {
        // The fix inserts a line break and the needed line at the very end of the line, after any
        // trailing blanks, so the new line goes below this one without changing it.
        return QList<TextFix>{{s.offset + length + s.trailing, 0, QLatin1Char('\n') + line,
                               QStringLiteral("次の行に%1を補う").arg(line)}};
    };
    if (s.text == Vocabulary::EditCommand && !(n.has(1) && n[1].text.startsWith(ShellWord)))
        report.add(Severity::Error, s.offset, length,
                   QStringLiteral("edit=commandの次の行には、起動するアプリケーションを書いた%1の形の行が必要です。")
                       .arg(Vocabulary::ShellLine),
                   Kinds::CommandShell, lineAfter(Vocabulary::ShellLine));
    // Only a shell line directly after edit=command has its form checked; a shell line elsewhere
    // gets the place warning instead.
    if (s.text.startsWith(ShellWord) && n.is(-1, Vocabulary::EditCommand) && !isShellLine(s.text))
        report.add(Severity::Error, s.offset, length,
                   QStringLiteral("shellの行は%1の形で書きます。2つの引数をそれぞれ「\"」で囲み、「,」で区切って下さい。")
                       .arg(Vocabulary::ShellLine),
                   Kinds::ShellForm);
    // add= passes when the next line is another add=, or when the next two lines are the combo
    // dialog statement and data, so a chain of add= lines must end in that pair.
    if (form == AddForm && !(n.has(1) && n[1].text.startsWith(AddForm))
        && !(n.is(1, Vocabulary::DialogCombo) && n.is(2, Vocabulary::Data)))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("add=の行の後には%1と%2の行が必要です。").arg(Vocabulary::DialogCombo, Vocabulary::Data),
                   Kinds::AddBlock);
    if (form == DialogForm && !n.is(1, Vocabulary::Data))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("dialog=の次の行には%1が必要です。").arg(Vocabulary::Data), Kinds::DialogData,
                   lineAfter(Vocabulary::Data));
    if (s.text.startsWith(ShellWord) && !n.is(-1, Vocabulary::EditCommand))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("shellの行はedit=commandの次の行に書きます。"), Kinds::ShellPlace);
    // The line before data may be either dialog statement, since both have DialogForm as their
    // word.
    if (s.text == Vocabulary::Data && !(n.has(-1) && formOf(n[-1].text) == DialogForm))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("dataの前の行には%1か%2が必要です。").arg(Vocabulary::DialogTextBox, Vocabulary::DialogCombo),
                   Kinds::DataPlace);
    if (s.text == Vocabulary::DialogCombo && !(n.has(-1) && n[-1].text.startsWith(AddForm)))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("%1の前には、選択肢を書いたadd=の行が必要です。").arg(Vocabulary::DialogCombo),
                   Kinds::ComboAdd);
}

// The statement's syntax typed full-width: each run marked, each with the
// one fix that writes the whole line's syntax half-width.
void checkSlips(const QString &text, Report &report)
{
    const FullWidthSlips::Reading slips = FullWidthSlips::read(text);
    if (!slips.hasSlips())
        return;
    const int from = slips.runs.first().start;
    const int to = slips.runs.last().end();
    // One fix covers every run: it spans from the first run's start to the last run's end and
    // replaces that span with its half-width reading, so choosing it from any mark fixes the whole
    // line.
    const TextFix fix{from, to - from, slips.text.mid(from, to - from), QStringLiteral("全角の記号を半角に直す")};
    for (const FullWidthSlips::Run &run : slips.runs)
        report.add(Severity::Error, run.start, run.length,
                   QStringLiteral("「%1」は全角で書かれています。関数の記号は半角で「%2」と書きます。")
                       .arg(text.mid(run.start, run.length), slips.text.mid(run.start, run.length)),
                   Kinds::FullWidth, {fix});
}

}  // namespace

// A cheap test on the raw text: false only where the kind cannot be reported on the line, and true
// for any kind not named below.
bool mayHave(const QString &kind, QStringView line)
{
    // A statement typed full-width is read as meant before any other check;
    // full-width text (a "：" in a comment) is no statement's.
    if (std::any_of(line.begin(), line.end(), [](QChar c) { return !FullWidthSlips::halfWidthOf(c).isNull(); })
        && FullWidthSlips::read(line).hasSlips())
        return true;
    // Without slips on the line, the full-width kind cannot occur.
    if (kind == Kinds::FullWidth)
        return false;
    if (kind == Kinds::LeadingBlank)
        return !line.isEmpty() && StatementReading::isBlank(line.front());
    if (kind == Kinds::TrailingBlank)
        return !line.isEmpty() && StatementReading::isBlank(line.back());
    static const QList<std::pair<QString, QString>> words = {
        {Kinds::MenubmpNumber, Vocabulary::Menubmp}, {Kinds::WordNumber, Vocabulary::Word},
        {Kinds::EditTarget, EditForm},               {Kinds::CommandShell, EditForm},
        {Kinds::DialogKind, DialogForm},             {Kinds::DialogData, DialogForm},
        {Kinds::ComboAdd, DialogForm},               {Kinds::AddBlock, AddForm},
        {Kinds::ShellForm, ShellWord},               {Kinds::ShellPlace, ShellWord},
        {Kinds::DataPlace, Vocabulary::Data},
    };
    // Each argument or follower kind needs its statement's word on the line, so a substring test
    // is enough.
    for (const auto &[k, word] : words)
        if (k == kind)
            return line.contains(word);
    static const QStringList textinKinds = {
        Kinds::TextinEmpty, Kinds::GroupOpening,  Kinds::TrailingBackslash, Kinds::StrayBrace,
        Kinds::OpenBrace,   Kinds::ControlWord,   Kinds::ColourNumber,      Kinds::FontNumber,
        Kinds::MissingNumber, Kinds::StatementAfterGroup, Kinds::ParagraphGroup, Kinds::FormatGroup,
        Kinds::LinkTarget,  Kinds::Placeholder,
    };
    if (textinKinds.contains(kind))
        return line.contains(TextinForm);
    // Other kinds, such as unknown words and bytes that cannot be saved, may occur on any line.
    return true;
}

int statementStart(QStringView line)
{
    return StatementReading::statementStart(line);
}

QStringList nearestForms(const QString &form)
{
    return nearestOf(form, knownForms());
}

QList<LineProblem> checkLine(const DocumentLines &lines, qsizetype line)
{
    Report report(line);
    const QString text = lines.text(line);
    // An empty line has no problems, and none of the checks runs on it.
    if (text.isEmpty())
        return {};
    // Byte and full-width checks come before the statement is read, so they cover comment lines
    // too.
    checkBytes(lines, line, text, report);
    checkSlips(text, report);

    const Neighbourhood n = neighbourhood(lines, line);
    const Statement &s = n[0];
    // A blank or comment line gets only the problems found so far.
    if (s.isEmpty() || s.isComment())
        return report.take();
    // offset counts the blanks before the statement: with two leading spaces, the mark and its fix
    // cover columns 0 and 1.
    if (s.offset > 0)
        report.add(Severity::Warning, 0, s.offset,
                   QStringLiteral("関数が行の先頭から始まっていません。前の空白を削除して下さい。"), Kinds::LeadingBlank,
                   {TextFix{0, s.offset, {}, QStringLiteral("前の空白を削除する")}});

    if (s.trailing > 0)
        report.add(Severity::Warning, s.offset + int(s.text.size()), s.trailing,
                   QStringLiteral("行末に空白があります。削除して下さい。"), Kinds::TrailingBlank,
                   {TextFix{s.offset + int(s.text.size()), s.trailing, {}, QStringLiteral("行末の空白を削除する")}});
    if (s.isEmpty())
        return report.take();

    const QString form = formOf(s.text);
    // For an unknown word neither its argument nor its following lines are checked, since there
    // are no rules to check them by.
    if (!knownForms().contains(form)) {
        unknownStatement(s, form, report);
        return report.take();
    }
    // A textin line also goes through the argument and follower checks after its markup checks.
    if (form == TextinForm)
        checkTextin(n, report);
    checkArgument(s, form, report);
    checkFollowers(n, form, report);
    return report.take();
}

QList<LineProblem> check(const DocumentLines &lines)
{
    // The problems of every line in line order; each line is checked with its neighbours, as
    // checkLine reads them.
    QList<LineProblem> problems;
    for (qsizetype line = 0; line < lines.count(); ++line)
        problems += checkLine(lines, line);
    return problems;
}

QList<LineProblem> check(const QStringList &lines)
{
    return check(LineList(lines));
}

}  // namespace StatementChecks
