#include "statementchecks.h"

#include "documents/insertiontargets.h"
#include "documents/linefile.h"
#include "documents/vocabulary.h"
#include "platform/cp932.h"
#include "statements/statementreading.h"
#include "statements/textincompose.h"
#include "statements/textintables.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace StatementChecks {

namespace {

using Severity = LineProblem::Severity;

// ---- the builders' words ------------------------------------------------------

QString formOf(const QString &statement)
{
    return StatementReading::formOf(statement).toString();
}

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

QStringList nearestOf(QStringView word, const QStringList &candidates, int maxEdits = MaxEdits)
{
    QStringList nearest;
    int best = maxEdits + 1;
    for (const QString &candidate : candidates) {
        const int d = editDistance(word, candidate);
        if (d < best) {
            best = d;
            nearest.clear();
        }
        if (d == best && d <= maxEdits)
            nearest << candidate;
    }
    return nearest;
}

QString suggestion(const QStringList &nearest)
{
    if (nearest.isEmpty())
        return {};
    if (nearest.size() == 1)
        return QStringLiteral("もしかして%1ですか？").arg(nearest.first());
    return QStringLiteral("もしかして%1のどれかですか？").arg(nearest.join(QStringLiteral("、")));
}

// ---- a line and its statement ---------------------------------------------------

using StatementReading::isBlank;

// A line's statement: where it starts and its text from there.
struct Statement
{
    int offset = 0;
    QString text;     // without blanks at its end, but for a textin statement's
    int trailing = 0;  // the blanks taken off its end

    bool isEmpty() const { return text.isEmpty(); }
    bool isComment() const { return text.startsWith(Vocabulary::CommentPrefix); }
    bool isTextin() const { return text.startsWith(TextinForm); }
    QStringView markup() const { return QStringView(text).mid(TextinForm.size()); }
};

Statement statementOf(const QString &line)
{
    const int offset = statementStart(line);
    Statement s{offset, line.mid(offset)};
    // A textin statement's blanks are text (a format group's opening ends
    // in one); a comment's are its own.
    if (s.isTextin() || s.isComment())
        return s;
    while (!s.text.isEmpty() && isBlank(s.text.back())) {
        s.text.chop(1);
        ++s.trailing;
    }
    return s;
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
            report.add(severity, offset + s.start, s.length, message(s));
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
                   QStringLiteral("バイト%1はシフトJISの文字として読めません。読み込んだとおりに保存されます。")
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
               QStringLiteral("文字「%1」（%2）はこのファイルの文字コード（シフトJIS）で保存できません。"
                              "別の文字に置き換えて下さい。")
                   .arg(QString::fromUcs4(&ch, 1), code));
}

// ---- textin markup --------------------------------------------------------------

// The braces of one textin line. Braces left open by the opening line of a
// three-line group are carried into its closing line.
struct Braces
{
    QList<int> open;       // this line's "{" that nothing closes, outermost first
    Runs stray;            // "}" that close nothing
    int closedCarried = 0;  // carried braces that this line closed
    int trailingBackslash = -1;
    int textAfterGroup = -1;  // text behind the "}" that closes a statement's first group
    Runs unknownWords;        // control words no builder writes, near one that it does
    Runs colours;             // "\cf" with a number outside the palette
    Runs fonts;               // "\f" with a number outside the font list
};

// The control words the builders write and the preview shows.
const QStringList &builderControlWords()
{
    static const QStringList words = {
        QStringLiteral("b"),     QStringLiteral("i"),      QStringLiteral("ul"),     QStringLiteral("uldb"),
        QStringLiteral("uld"),   QStringLiteral("ulnone"), QStringLiteral("v"),      QStringLiteral("fs"),
        QStringLiteral("cf"),    QStringLiteral("f"),      QStringLiteral("plain"),  QStringLiteral("ql"),
        QStringLiteral("qr"),    QStringLiteral("qc"),     QStringLiteral("qj"),     QStringLiteral("li"),
        QStringLiteral("ri"),    QStringLiteral("fi"),     QStringLiteral("sl"),     QStringLiteral("pard"),
        QStringLiteral("par"),   QStringLiteral("line"),   QStringLiteral("tab"),    QStringLiteral("brdrt"),
        QStringLiteral("brdrb"), QStringLiteral("brdrl"),  QStringLiteral("brdrr"),  QStringLiteral("box"),
        QStringLiteral("brdrs"), QStringLiteral("brdrth"), QStringLiteral("brdrdb"), QStringLiteral("brdrsh"),
        QStringLiteral("u"),
    };
    return words;
}

// Other words of the markup's language that an author may write by hand:
// never taken for a misspelling of a builder's word.
bool isOtherControlWord(QStringView word)
{
    static const QStringList words = {
        QStringLiteral("strike"),   QStringLiteral("scaps"),    QStringLiteral("caps"),    QStringLiteral("shad"),
        QStringLiteral("outl"),     QStringLiteral("sub"),      QStringLiteral("super"),   QStringLiteral("nosupersub"),
        QStringLiteral("up"),       QStringLiteral("dn"),       QStringLiteral("sb"),      QStringLiteral("sa"),
        QStringLiteral("keep"),     QStringLiteral("keepn"),    QStringLiteral("tx"),      QStringLiteral("tqr"),
        QStringLiteral("tqc"),      QStringLiteral("tqdec"),    QStringLiteral("page"),    QStringLiteral("lquote"),
        QStringLiteral("rquote"),   QStringLiteral("ldblquote"), QStringLiteral("rdblquote"), QStringLiteral("bullet"),
        QStringLiteral("emdash"),   QStringLiteral("endash"),   QStringLiteral("emspace"), QStringLiteral("enspace"),
        QStringLiteral("cb"),       QStringLiteral("highlight"), QStringLiteral("lang"),   QStringLiteral("expnd"),
        QStringLiteral("ulw"),      QStringLiteral("uldash"),   QStringLiteral("ulth"),    QStringLiteral("ulwave"),
        QStringLiteral("brdrdot"),  QStringLiteral("brdrdash"), QStringLiteral("brdrw"),   QStringLiteral("brsp"),
        QStringLiteral("uc"),       QStringLiteral("slmult"),   QStringLiteral("s"),       QStringLiteral("cs"),
        QStringLiteral("field"),    QStringLiteral("fldinst"),  QStringLiteral("fldrslt"), QStringLiteral("pict"),
        QStringLiteral("sect"),     QStringLiteral("sectd"),    QStringLiteral("row"),     QStringLiteral("cell"),
        QStringLiteral("intbl"),    QStringLiteral("trowd"),    QStringLiteral("cellx"),   QStringLiteral("ltrpar"),
        QStringLiteral("rtlpar"),   QStringLiteral("ltrch"),    QStringLiteral("rtlch"),   QStringLiteral("wbitmap"),
    };
    return words.contains(word);
}

// The builder's words a control word that is none of them is a misspelling
// of: one edit away for a short word, two for a longer one.
QStringList misspeltControlWord(QStringView word)
{
    if (builderControlWords().contains(word) || isOtherControlWord(word))
        return {};
    return nearestOf(word, builderControlWords(), word.size() <= 3 ? 1 : MaxEdits);
}

Braces scanBraces(QStringView markup, int carried)
{
    using StatementReading::Piece;
    Braces b;
    const bool startsWithGroup = markup.startsWith(QLatin1Char('{'));
    bool firstGroupClosed = false;
    StatementReading::readMarkup(markup, [&](const StatementReading::MarkupPiece &p) {
        if (firstGroupClosed && b.open.isEmpty() && p.kind == Piece::Text)
            b.textAfterGroup = p.start;
        if (p.kind == Piece::ControlWord) {
            const QStringView word = p.word(markup);
            const QStringView number = p.number(markup);
            if (!misspeltControlWord(word).isEmpty())
                b.unknownWords.add(p.start, 1 + p.letters + p.numberLength);
            else if (word == QLatin1String("cf") && !number.isEmpty()
                     && (number.toInt() < 1 || number.toInt() > Textin::PaletteSize || number.size() > 2))
                b.colours.add(p.start, 1 + p.letters + p.numberLength);
            else if (word == QLatin1String("f") && !number.isEmpty()
                     && (number.toInt() < 1 || number.toInt() > Textin::fontNames().size() || number.size() > 2))
                b.fonts.add(p.start, 1 + p.letters + p.numberLength);
        } else if (p.kind == Piece::TrailingBackslash) {
            b.trailingBackslash = p.start;
        } else if (p.kind == Piece::OpenBrace) {
            b.open.append(p.start);
        } else if (p.kind == Piece::CloseBrace) {
            if (!b.open.isEmpty()) {
                b.open.removeLast();
                firstGroupClosed = firstGroupClosed || (startsWithGroup && b.open.isEmpty());
            }
            else if (b.closedCarried < carried)
                ++b.closedCarried;
            else
                b.stray.add(p.start);
        }
    });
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

    if (markup.isEmpty()) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("textin=の後ろに何も書かれていません。挿入する文字列や書式を書いて下さい。"));
        return;
    }
    const bool loneClosing = s.text == FormatClosing && !closesGroup;
    if (loneClosing)
        report.add(Severity::Error, base, 1,
                   QStringLiteral("書式設定の組の始めの行がありません。2行上に「textin={」で始まる行、"
                                  "1行上にseltextが必要です。"));

    if (braces.trailingBackslash >= 0 && !markup.startsWith(Textin::ButtonOpening))
        report.add(Severity::Error, base + braces.trailingBackslash, 1,
                   QStringLiteral("行が「\\」で終わっています。制御語を最後まで書くか、"
                                  "文字の「\\」なら「\\\\」と書いて下さい。"));
    if (!loneClosing)
        braces.stray.report(report, Severity::Error, base, [](const Span &run) -> QString {
        const int count = run.count;
        return (count == 1 ? QStringLiteral("この「}」に対応する「{」がありません。")
                           : QStringLiteral("この範囲に、対応する「{」がない「}」が%1個あります。").arg(count))
               + QStringLiteral("文字の「}」なら「\\}」と書いて下さい。");
    });

    braces.unknownWords.report(report, Severity::Warning, base, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、このエディタのダイアログボックスが書かない制御語が%1個あります。").arg(run.count);
        QStringView word = markup.mid(run.start + 1, run.length - 1);
        while (!word.isEmpty() && !StatementReading::isAsciiLetter(word.back()))
            word.chop(1);
        QStringList nearest = misspeltControlWord(word);
        for (QString &w : nearest)
            w.prepend(QLatin1Char('\\'));
        return QStringLiteral("「\\%1」はこのエディタのダイアログボックスが書く制御語ではありません。").arg(word)
               + suggestion(nearest);
    });
    braces.colours.report(report, Severity::Warning, base, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、色の番号が1から%1でない「\\cf」が%2個あります。")
                .arg(Textin::PaletteSize).arg(run.count);
        return QStringLiteral("色の番号%1はこのエディタの色の表にありません。1から%2までの番号を書いて下さい。")
            .arg(markup.mid(run.start + 3, run.length - 3).toString()).arg(Textin::PaletteSize);
    });
    braces.fonts.report(report, Severity::Warning, base, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、フォントの番号が1から%1でない「\\f」が%2個あります。")
                .arg(Textin::fontNames().size()).arg(run.count);
        return QStringLiteral("フォントの番号%1はこのエディタのフォントの表にありません。1から%2までの番号を書いて下さい。")
            .arg(markup.mid(run.start + 2, run.length - 2).toString()).arg(Textin::fontNames().size());
    });
    if (braces.textAfterGroup >= 0) {
        // A statement word behind the statement's group: a line break is missing.
        const QStringView after = markup.mid(braces.textAfterGroup);
        const QStringView form = StatementReading::formOf(after);
        if (StatementReading::isKnownForm(form) || form.startsWith(Vocabulary::CommentPrefix))
            report.add(Severity::Warning, base + braces.textAfterGroup, int(after.size()),
                       QStringLiteral("閉じる「}」の後ろに関数「%1」が続いています。別の行に書いて下さい。")
                           .arg(form.left(20).toString()));
    }

    const ParagraphGroup paragraph = paragraphGroupOf(markup);
    if (paragraph != ParagraphGroup::None && !(n.is(1, Vocabulary::Seltext) && n.is(2, ParagraphEnd))) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("%1の組が完結していません。次の行にseltext、その次の行に%2が必要です。")
                       .arg(paragraph == ParagraphGroup::Indent ? QStringLiteral("インデント") : QStringLiteral("行間設定"),
                            ParagraphEnd));
    }

    QList<int> unclosed = braces.open;
    if (opensGroup) {
        const int closedBelow = scanBraces(n[2].markup(), int(braces.open.size())).closedCarried;
        unclosed = braces.open.mid(0, braces.open.size() - closedBelow);
    } else if (!braces.open.isEmpty() && isFormatOpening(markup)) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("書式設定の組が完結していません。次の行にseltext、その次の行に%1が必要です。")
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
        found.report(report, Severity::Warning, 0, [](const Span &run) -> QString {
            const int count = run.count;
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
    QString message = QStringLiteral("「%1」はこのエディタで挿入できる関数ではありません。").arg(shown);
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
                   QStringLiteral("menubmp=の後ろには1から9までの半角数字を1つだけ書きます。"));
    else if (form == WordForm && !zeroToNine.match(argument).hasMatch())
        report.add(Severity::Error, at, length,
                   QStringLiteral("word=の後ろには0から9までの半角数字を1つだけ書きます。"));
    else if (form == EditForm && !editArguments().contains(argument)) {
        QStringList nearest = nearestOf(argument, editArguments());
        for (QString &word : nearest)
            word.prepend(EditForm);
        report.add(Severity::Error, at, length,
                   QStringLiteral("edit=の後ろには%1のどれかを書きます。").arg(editArguments().join(QStringLiteral("、")))
                       + suggestion(nearest));
    } else if (form == DialogForm && !dialogStatements().contains(s.text)) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("「%1」はこのエディタで挿入できる関数ではありません。").arg(s.text)
                       + suggestion(nearestOf(s.text, dialogStatements())));
    }
}

void checkFollowers(const Neighbourhood &n, const QString &form, Report &report)
{
    const Statement &s = n[0];
    const int length = int(s.text.size());
    if (s.text == Vocabulary::EditCommand && !(n.has(1) && n[1].text.startsWith(ShellWord)))
        report.add(Severity::Error, s.offset, length,
                   QStringLiteral("edit=commandの次の行には、起動するアプリケーションを書いた%1の形の行が必要です。")
                       .arg(Vocabulary::ShellLine));
    if (s.text.startsWith(ShellWord) && n.is(-1, Vocabulary::EditCommand) && !isShellLine(s.text))
        report.add(Severity::Error, s.offset, length,
                   QStringLiteral("shellの行は%1の形で書きます。2つの引数をそれぞれ「\"」で囲み、「,」で区切って下さい。")
                       .arg(Vocabulary::ShellLine));
    if (form == AddForm && !(n.has(1) && n[1].text.startsWith(AddForm))
        && !(n.is(1, Vocabulary::DialogCombo) && n.is(2, Vocabulary::Data)))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("add=の行の後には%1と%2の行が必要です。").arg(Vocabulary::DialogCombo, Vocabulary::Data));
    if (form == DialogForm && !n.is(1, Vocabulary::Data))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("dialog=の次の行には%1が必要です。").arg(Vocabulary::Data));
    if (s.text.startsWith(ShellWord) && !n.is(-1, Vocabulary::EditCommand))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("shellの行はedit=commandの次の行に書きます。"));
    if (s.text == Vocabulary::Data && !(n.has(-1) && formOf(n[-1].text) == DialogForm))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("dataの前の行には%1か%2が必要です。").arg(Vocabulary::DialogTextBox, Vocabulary::DialogCombo));
    if (s.text == Vocabulary::DialogCombo && !(n.has(-1) && n[-1].text.startsWith(AddForm)))
        report.add(Severity::Warning, s.offset, length,
                   QStringLiteral("%1の前には、選択肢を書いたadd=の行が必要です。").arg(Vocabulary::DialogCombo));
}

}  // namespace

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

    if (s.trailing > 0)
        report.add(Severity::Warning, s.offset + int(s.text.size()), s.trailing,
                   QStringLiteral("行末に空白があります。削除して下さい。"));
    if (s.isEmpty())
        return report.take();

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
