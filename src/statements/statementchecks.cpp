#include "statementchecks.h"

#include "documents/insertiontargets.h"
#include "documents/linefile.h"
#include "documents/vocabulary.h"
#include "platform/cp932.h"
#include "statements/textincompose.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace StatementChecks {

namespace {

using Severity = LineProblem::Severity;

// ---- the builders' words ------------------------------------------------------

// A statement's form: its word with the character that ends the word, "="
// or "(", or the whole statement for a word without argument.
QString formOf(const QString &statement)
{
    for (qsizetype i = 0; i < statement.size(); ++i)
        if (statement[i] == QLatin1Char('=') || statement[i] == QLatin1Char('('))
            return statement.left(i + 1);
    return statement;
}

const QString TextinForm = Vocabulary::TextinPrefix;
const QString EditForm = formOf(Vocabulary::EditTitle);
const QString MenubmpForm = Vocabulary::Menubmp + QLatin1Char('=');
const QString WordForm = Vocabulary::Word + QLatin1Char('=');
const QString AddForm = Vocabulary::AddPrefix;
const QString DialogForm = formOf(Vocabulary::DialogCombo);
const QString ShellForm = formOf(Vocabulary::ShellLine);
const QString ShellWord = ShellForm.chopped(1);

// Every form a builder writes, in the order suggestions name them. The word
// "enter" is typed as "ENTER" and lowered by the editor unless uppercase
// input is on, so both spellings are the builders'.
const QStringList &knownForms()
{
    static const QStringList forms = {
        TextinForm,           EditForm,
        Vocabulary::Enter.toLower(), Vocabulary::Enter,
        Vocabulary::Nowpc,    Vocabulary::Nowpt,
        Vocabulary::Nowpk,    Vocabulary::Nowpa,
        Vocabulary::Nowpb,    Vocabulary::Seltext,
        Vocabulary::Seltextline, MenubmpForm,
        WordForm,             AddForm,
        DialogForm,           Vocabulary::Data,
        ShellForm,
    };
    return forms;
}

// The arguments after "edit=": the five insertion targets and "command".
const QStringList &editArguments()
{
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

// ---- nearest words ------------------------------------------------------------

constexpr int MaxEdits = 2;

// Insertions, deletions and substitutions between two words; anything past
// MaxEdits counts as MaxEdits + 1.
int editDistance(QStringView a, QStringView b)
{
    if (std::abs(a.size() - b.size()) > MaxEdits)
        return MaxEdits + 1;
    QList<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        int best = row[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            best = std::min(best, row[j]);
        }
        if (best > MaxEdits)
            return MaxEdits + 1;
    }
    return std::min(row[b.size()], MaxEdits + 1);
}

QStringList nearestOf(const QString &word, const QStringList &candidates)
{
    QStringList nearest;
    int best = MaxEdits + 1;
    for (const QString &candidate : candidates) {
        const int d = editDistance(word, candidate);
        if (d < best) {
            best = d;
            nearest.clear();
        }
        if (d == best && d <= MaxEdits)
            nearest << candidate;
    }
    return nearest;
}

QString suggestion(const QStringList &nearest)
{
    if (nearest.isEmpty())
        return {};
    if (nearest.size() == 1)
        return QStringLiteral("もしかして %1 ですか？").arg(nearest.first());
    return QStringLiteral("もしかして %1 のどれかですか？").arg(nearest.join(QStringLiteral("、")));
}

// ---- a line and its statement ---------------------------------------------------

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

// A line's statement: where it starts and its text from there.
struct Statement
{
    int offset = 0;
    QString text;

    bool isEmpty() const { return text.isEmpty(); }
    bool isComment() const { return text.startsWith(Vocabulary::CommentPrefix); }
    bool isTextin() const { return text.startsWith(TextinForm); }
    QStringView markup() const { return QStringView(text).mid(TextinForm.size()); }
};

Statement statementOf(const QString &line)
{
    const int offset = statementStart(line);
    return {offset, line.mid(offset)};
}

// The statements around a line, read once for all rules.
struct Neighbourhood
{
    std::array<Statement, 2 * Reach + 1> at;  // at[Reach] is the line itself
    std::array<bool, 2 * Reach + 1> exists{};

    const Statement &operator[](int relative) const { return at[Reach + relative]; }
    bool has(int relative) const { return exists[Reach + relative]; }
    bool is(int relative, const QString &statement) const
    {
        return has(relative) && at[Reach + relative].text == statement;
    }
    bool isTextin(int relative) const { return has(relative) && at[Reach + relative].isTextin(); }
};

Neighbourhood neighbourhood(const DocumentLines &lines, qsizetype line)
{
    Neighbourhood n;
    for (int r = -Reach; r <= Reach; ++r) {
        const qsizetype other = line + r;
        if (other < 0 || other >= lines.count())
            continue;
        n.exists[Reach + r] = true;
        n.at[Reach + r] = statementOf(lines.text(other));
    }
    return n;
}

class Report
{
public:
    explicit Report(qsizetype line) : m_line(line) {}

    void add(Severity severity, int start, int length, const QString &message)
    {
        m_problems.append({m_line, start, std::max(length, 1), severity, message});
    }
    QList<LineProblem> take()
    {
        std::stable_sort(m_problems.begin(), m_problems.end(),
                         [](const LineProblem &a, const LineProblem &b) { return a.start < b.start; });
        return std::move(m_problems);
    }

private:
    qsizetype m_line;
    QList<LineProblem> m_problems;
};

// Places of one kind of problem in a line: each found where it starts, how
// many characters it covers and how many problems it stands for.
struct Span
{
    int start = 0;
    int length = 1;
    int count = 1;

    int end() const { return start + length; }
};

// A line may hold thousands of problems of one kind (a line of braces, of
// bytes that were not text): the marks stay few and their cost stays that of
// the line. Spans that touch are one run; the first runs are marked one by
// one, and the rest as one span from the first of them to the end of the
// last, with their number in its message.
constexpr int RunsMarkedApart = 3;

class Runs
{
public:
    // Spans are added in the order of their columns.
    void add(int start, int length = 1)
    {
        if (!m_runs.isEmpty() && m_runs.last().end() == start && m_runs.size() <= RunsMarkedApart) {
            m_runs.last().length += length;
            ++m_runs.last().count;
            return;
        }
        if (m_runs.size() <= RunsMarkedApart) {
            m_runs.append({start, length, 1});
            return;
        }
        // The span of the rest.
        Span &rest = m_runs.last();
        rest.length = start + length - rest.start;
        ++rest.count;
    }
    bool isEmpty() const { return m_runs.isEmpty(); }
    const QList<Span> &spans() const { return m_runs; }

    // One problem per run; its message from the number of problems it holds.
    // offset: the column where the spans' places are counted from.
    template<typename Message>
    void report(Report &report, Severity severity, int offset, Message message) const
    {
        for (const Span &s : m_runs)
            report.add(severity, offset + s.start, s.length, message(s.count));
    }

private:
    QList<Span> m_runs;
};

// ---- the file's bytes -------------------------------------------------------------

bool isKeptByte(QChar c)
{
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
    Runs kept;
    for (int i = 0; i < text.size(); ++i)
        if (isKeptByte(text[i]))
            kept.add(i);
    for (const Span &run : kept.spans()) {
        QStringList bytes;
        for (int i = run.start; i < run.end() && bytes.size() < BytesNamed; ++i)
            if (isKeptByte(text[i]))
                bytes << byteText(text[i]);
        QString named = bytes.join(QLatin1Char(' '));
        if (run.count > bytes.size())
            named += QStringLiteral(" …（%1バイト）").arg(run.count);
        report.add(Severity::Note, run.start, run.length,
                   QStringLiteral("バイト %1 は Shift_JIS の文字として読めません。読み込んだとおりに保存されます。")
                       .arg(named));
    }

    // The save's own rule, kept bytes included, so that what is marked here
    // is exactly what the save would refuse.
    QByteArray scratch;
    LineFile::Problem problem;
    if (LineFile::encodeLine(text, lines.keptBytes(line), scratch, &problem))
        return;
    const int at = int(std::max<qsizetype>(problem.index, 0));
    if (problem.readsBackDifferently) {
        report.add(Severity::Error, at, 1,
                   QStringLiteral("ここからの内容は、保存すると別の文字として読み込まれるため保存できません。"
                                  "読めなかったバイトを削除するか、行を元に戻して下さい。"));
        return;
    }
    const char32_t ch = problem.ch;
    const QString code = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    report.add(Severity::Error, at, ch > 0xFFFF ? 2 : 1,
               QStringLiteral("文字「%1」(%2) はこのファイルの文字コード (Shift_JIS) で保存できません。"
                              "別の文字に置き換えて下さい。")
                   .arg(QString::fromUcs4(&ch, 1), code));
}

// ---- textin markup --------------------------------------------------------------

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The braces of one textin line. Braces left open by the opening line of a
// three-line group are carried into its closing line.
struct Braces
{
    QList<int> open;       // this line's "{" that nothing closes, outermost first
    Runs stray;            // "}" that close nothing
    int closedCarried = 0;  // carried braces that this line closed
    int trailingBackslash = -1;
};

Braces scanBraces(QStringView markup, int carried)
{
    Braces b;
    const qsizetype n = markup.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = markup[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 == n) {
                b.trailingBackslash = int(i);
                break;
            }
            const QChar d = markup[i + 1];
            i += 2;
            // A control word runs over its letters; the escaped "\", "{"
            // and "}" and every other control symbol are two characters.
            if (isAsciiLetter(d))
                while (i < n && isAsciiLetter(markup[i]))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            b.open.append(int(i));
        } else if (c == QLatin1Char('}')) {
            if (!b.open.isEmpty())
                b.open.removeLast();
            else if (b.closedCarried < carried)
                ++b.closedCarried;
            else
                b.stray.add(int(i));
        }
        ++i;
    }
    return b;
}

// The opening lines of the groups of the format, indent and line-spacing
// dialogs: "{" and control words alone, or a paragraph word with a number.
bool isFormatOpening(QStringView markup)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\{(\\[a-z]+-?\d*)* ?$)"));
    return pattern.match(markup).hasMatch();
}

enum class ParagraphGroup { None, Indent, Spacing };

ParagraphGroup paragraphGroupOf(QStringView markup)
{
    static const QRegularExpression indent(QStringLiteral(R"(^\\[lr]i\d)"));
    static const QRegularExpression spacing(QStringLiteral(R"(^\\sl\d)"));
    if (indent.match(markup).hasMatch())
        return ParagraphGroup::Indent;
    if (spacing.match(markup).hasMatch())
        return ParagraphGroup::Spacing;
    return ParagraphGroup::None;
}

const QString ParagraphEnd = Vocabulary::TextinPrefix + QStringLiteral("\\par\\pard");
const QString FormatClosing = Vocabulary::TextinPrefix + QLatin1Char('}');

void checkTextin(const Neighbourhood &n, Report &report)
{
    const Statement &s = n[0];
    const QStringView markup = s.markup();
    const int base = s.offset + int(TextinForm.size());

    // A group is an opening textin line, "seltext" and a closing textin line.
    const bool closesGroup = n.is(-1, Vocabulary::Seltext) && n.isTextin(-2);
    const bool opensGroup = n.is(1, Vocabulary::Seltext) && n.isTextin(2);
    const int carried = closesGroup ? int(scanBraces(n[-2].markup(), 0).open.size()) : 0;
    const Braces braces = scanBraces(markup, carried);

    if (braces.trailingBackslash >= 0 && !markup.startsWith(Textin::ButtonOpening))
        report.add(Severity::Error, base + braces.trailingBackslash, 1,
                   QStringLiteral("行が「\\」で終わっています。制御語を最後まで書くか、"
                                  "文字の「\\」なら「\\\\」と書いて下さい。"));
    braces.stray.report(report, Severity::Error, base, [](int count) -> QString {
        return (count == 1 ? QStringLiteral("この「}」に対応する「{」がありません。")
                           : QStringLiteral("この範囲に、対応する「{」がない「}」が%1個あります。").arg(count))
               + QStringLiteral("文字の「}」なら「\\}」と書いて下さい。");
    });

    const ParagraphGroup paragraph = paragraphGroupOf(markup);
    if (paragraph != ParagraphGroup::None && !(n.is(1, Vocabulary::Seltext) && n.is(2, ParagraphEnd))) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("%1の組が完結していません。次の行に seltext、その次の行に %2 が必要です。")
                       .arg(paragraph == ParagraphGroup::Indent ? QStringLiteral("インデント") : QStringLiteral("行間設定"),
                            ParagraphEnd));
    }

    QList<int> unclosed = braces.open;
    if (opensGroup) {
        const int closedBelow = scanBraces(n[2].markup(), int(braces.open.size())).closedCarried;
        unclosed = braces.open.mid(0, braces.open.size() - closedBelow);
    } else if (!braces.open.isEmpty() && isFormatOpening(markup)) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("書式設定の組が完結していません。次の行に seltext、その次の行に %1 が必要です。")
                       .arg(FormatClosing));
        unclosed.clear();
    }
    // One mark from the outermost brace left open to the end of the line,
    // where its "}" is missing.
    if (!unclosed.isEmpty())
        report.add(Severity::Error, base + unclosed.first(), int(markup.size()) - unclosed.first(),
                   (unclosed.size() == 1 ? QStringLiteral("この「{」が閉じられていません。")
                                         : QStringLiteral("この行の「{」が%1個閉じられていません。").arg(unclosed.size()))
                       + QStringLiteral("対応する「}」を書くか、文字の「{」なら「\\{」と書いて下さい。"));

    for (const QString &placeholder : {Textin::ContextIdPlaceholder, Textin::HelpContextIdPlaceholder}) {
        Runs found;
        for (qsizetype at = markup.indexOf(placeholder); at >= 0; at = markup.indexOf(placeholder, at + placeholder.size()))
            found.add(base + int(at), int(placeholder.size()));
        found.report(report, Severity::Warning, 0, [](int count) -> QString {
            return count == 1 ? QStringLiteral("リンク先のコンテキストＩＤがまだ入力されていません。"
                                               "この文字列をコンテキストＩＤに置き換えて下さい。")
                              : QStringLiteral("この範囲に、コンテキストＩＤに置き換えていない文字列が%1個あります。").arg(count);
        });
    }
}

// ---- the other statements ---------------------------------------------------------

bool isShellLine(const QString &statement)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^shell\("[^"]*","[^"]*"\)$)"));
    return pattern.match(statement).hasMatch();
}

void unknownStatement(const Statement &s, const QString &form, Report &report)
{
    // A line that begins as markup does lacks its word, most likely textin=.
    const bool looksLikeMarkup = s.text.startsWith(QLatin1Char('{')) || s.text.startsWith(QLatin1Char('\\'));
    const QStringList nearest = looksLikeMarkup ? QStringList{TextinForm} : nearestForms(form);
    QString shown = form;
    if (shown.size() > 20)
        shown = shown.left(20) + QStringLiteral("…");
    QString message = QStringLiteral("「%1」はこのエディタが書く関数にはありません。").arg(shown);
    if (!nearest.isEmpty())
        message += suggestion(nearest);
    report.add(Severity::Warning, s.offset, int(form.size()), message);
}

void checkArgument(const Statement &s, const QString &form, Report &report)
{
    const QString argument = s.text.mid(form.size());
    // The argument, or the word when there is none.
    const int at = argument.isEmpty() ? s.offset : s.offset + int(form.size());
    const int length = argument.isEmpty() ? int(form.size()) : int(argument.size());
    static const QRegularExpression oneToNine(QStringLiteral("^[1-9]$"));
    static const QRegularExpression zeroToNine(QStringLiteral("^[0-9]$"));

    if (form == MenubmpForm && !oneToNine.match(argument).hasMatch())
        report.add(Severity::Error, at, length,
                   QStringLiteral("menubmp= の後ろには 1 から 9 までの半角数字を1つだけ書きます。"));
    else if (form == WordForm && !zeroToNine.match(argument).hasMatch())
        report.add(Severity::Error, at, length,
                   QStringLiteral("word= の後ろには 0 から 9 までの半角数字を1つだけ書きます。"));
    else if (form == EditForm && !editArguments().contains(argument)) {
        QStringList nearest = nearestOf(argument, editArguments());
        for (QString &word : nearest)
            word.prepend(EditForm);
        report.add(Severity::Error, at, length,
                   QStringLiteral("edit= の後ろには %1 のどれかを書きます。").arg(editArguments().join(QStringLiteral("、")))
                       + suggestion(nearest));
    } else if (form == DialogForm && !dialogStatements().contains(s.text)) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("「%1」はこのエディタが書く関数にはありません。").arg(s.text)
                       + suggestion(nearestOf(s.text, dialogStatements())));
    }
}

void checkFollowers(const Neighbourhood &n, const QString &form, Report &report)
{
    const Statement &s = n[0];
    const int length = int(s.text.size());
    if (s.text == Vocabulary::EditCommand && !(n.has(1) && n[1].text.startsWith(ShellWord)))
        report.add(Severity::Error, s.offset, length,
                   QStringLiteral("edit=command の次の行には、起動するアプリケーションを書いた %1 の形の行が必要です。")
                       .arg(Vocabulary::ShellLine));
    if (s.text.startsWith(ShellWord) && n.is(-1, Vocabulary::EditCommand) && !isShellLine(s.text))
        report.add(Severity::Error, s.offset, length,
                   QStringLiteral("shell の行は %1 の形で書きます。2つの引数をそれぞれ「\"」で囲み、「,」で区切って下さい。")
                       .arg(Vocabulary::ShellLine));
    if (form == AddForm && !(n.has(1) && n[1].text.startsWith(AddForm))
        && !(n.is(1, Vocabulary::DialogCombo) && n.is(2, Vocabulary::Data)))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("add= の行の後には %1 と %2 の行が必要です。").arg(Vocabulary::DialogCombo, Vocabulary::Data));
    if (form == DialogForm && !n.is(1, Vocabulary::Data))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("dialog= の次の行には %1 が必要です。").arg(Vocabulary::Data));
}

}  // namespace

int statementStart(QStringView line)
{
    int offset = 0;
    while (offset < line.size() && isBlank(line[offset]))
        ++offset;
    return offset;
}

QStringList nearestForms(const QString &form)
{
    return nearestOf(form, knownForms());
}

QList<LineProblem> checkLine(const DocumentLines &lines, qsizetype line)
{
    Report report(line);
    const QString text = lines.text(line);
    if (text.isEmpty())
        return {};
    checkBytes(lines, line, text, report);

    const Neighbourhood n = neighbourhood(lines, line);
    const Statement &s = n[0];
    if (s.isEmpty() || s.isComment())
        return report.take();
    if (s.offset > 0)
        report.add(Severity::Warning, 0, s.offset,
                   QStringLiteral("関数が行の先頭から始まっていません。前の空白を削除して下さい。"));

    const QString form = formOf(s.text);
    if (!knownForms().contains(form)) {
        unknownStatement(s, form, report);
        return report.take();
    }
    if (form == TextinForm)
        checkTextin(n, report);
    checkArgument(s, form, report);
    checkFollowers(n, form, report);
    return report.take();
}

QList<LineProblem> check(const DocumentLines &lines)
{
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
