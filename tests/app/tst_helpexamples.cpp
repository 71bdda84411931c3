// The help says what the program does: every statement it shows as an
// example is one the builders write, and every caption it quotes is one the
// program shows.
#include "app/commandtable.h"
#include "app/editortools.h"
#include "app/frmFileList.h"
#include "app/frmFileNew.h"
#include "app/frmMain.h"
#include "app/frmNewShortCut.h"
#include "documents/messages.h"
#include "documents/vocabulary.h"
#include "editor/findbar.h"
#include "editor/problemmarks.h"
#include "prefs/frmAbout.h"
#include "prefs/frmFontSelect.h"
#include "statements/frmDialog.h"
#include "statements/frmEditInsert.h"
#include "statements/frmFormat.h"
#include "statements/frmPreview.h"
#include "statements/frmIndent.h"
#include "statements/frmLineinterval.h"
#include "statements/frmmenubmp.h"
#include "statements/frmtextin.h"
#include "statements/problemfixer.h"
#include "statements/problemlist.h"
#include "statements/statementchecks.h"
#include "statements/textincompose.h"
#include "statements/textinformat.h"
#include "statements/textinrender.h"
#include "support/windows.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextDocumentFragment>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString HelpDir = QStringLiteral(BRVN_HELP_DIR);

struct Page {
    QString name;
    QString html;
};

QList<Page> helpPages()
{
    QList<Page> pages;
    for (const QString &name : QDir(HelpDir).entryList({u"*.html"_s}, QDir::Files, QDir::Name)) {
        QFile file(HelpDir + u'/' + name);
        if (file.open(QIODevice::ReadOnly))
            pages.append({name, QString::fromUtf8(file.readAll())});
    }
    return pages;
}

// The text of a piece of HTML, entities decoded, <br> as a line break.
QString plainText(QString html)
{
    html.replace(QRegularExpression(u"<br\\s*/?>"_s), u"\n"_s);
    html.remove(QRegularExpression(u"<[^>]*>"_s));
    return QTextDocumentFragment::fromHtml(u"<pre>"_s + html + u"</pre>"_s).toPlainText();
}

struct Example {
    QString where;  // page: the example's first line
    QStringList lines;
};

// Every <pre> and <code> of the help is a statement example, but for those
// marked as something else: class="part" (a word or a piece of a statement
// named in the text) and class="commandline" (a shell command).
QList<Example> statementExamples()
{
    QList<Example> examples;
    const QRegularExpression element(uR"re(<(pre|code)(\s[^>]*)?>(.*?)</\1>)re"_s,
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression notAnExample(uR"re(class="(part|commandline)")re"_s);
    for (const Page &page : helpPages()) {
        for (auto it = element.globalMatch(page.html); it.hasNext();) {
            const auto m = it.next();
            if (notAnExample.match(m.captured(2)).hasMatch())
                continue;
            QString text = plainText(m.captured(3));
            // As HTML reads a <pre>: a line break right after the tag is not
            // part of it; one before the closing tag ends the last line.
            if (m.captured(1) == u"pre") {
                if (text.startsWith(u'\n'))
                    text.remove(0, 1);
                if (text.endsWith(u'\n'))
                    text.chop(1);
            }
            const QStringList lines = text.split(u'\n');
            examples.append({page.name + u": "_s + lines.first(), lines});
        }
    }
    return examples;
}

// A composed statement; for one that carries a text the author typed, the
// parts before and after that text.
struct Frame {
    QString before, after;
    bool typed = false;
};

const QString Typed = QStringLiteral("\x01");

Frame frameOf(const QString &composed)
{
    const qsizetype at = composed.indexOf(Typed);
    if (at < 0)
        return {composed, QString(), false};
    return {composed.left(at), composed.mid(at + Typed.size()), true};
}

template <class F>
void forEachBool(F f)
{
    for (const bool b : {false, true})
        f(b);
}

// Everything the textin builder's three pages write, for every choice of
// their options (the shared font number and colour cell included).
const QList<Frame> &singleLineTextins()
{
    static const QList<Frame> frames = [] {
        using namespace Textin;
        QList<Frame> out;
        const Alignment alignments[] = {Alignment::Left, Alignment::Right, Alignment::Centre};
        forEachBool([&](bool bold) { forEachBool([&](bool italic) { forEachBool([&](bool underline) {
            for (const int points : FontSizes)
                for (int cell = 0; cell < LabelCount; ++cell)
                    for (const Alignment a : alignments) {
                        for (int font = 1; font <= fontNames().size(); ++font)
                            out << frameOf(TextinState({.bold = bold, .italic = italic, .underline = underline,
                                                        .points = points, .fontNumber = font, .colourCell = cell,
                                                        .alignment = a, .text = Typed}));
                        for (const LinkMethod method : {LinkMethod::Jump, LinkMethod::Popup})
                            for (const LinkForm form : {LinkForm::Normal, LinkForm::Button})
                                out << frameOf(Linkin({.method = method, .form = form, .bold = bold,
                                                       .italic = italic, .underline = underline, .points = points,
                                                       .colourCell = cell, .alignment = a, .text = Typed}));
                    }
        }); }); });
        for (const LinePosition p : {LinePosition::Top, LinePosition::Bottom, LinePosition::Right,
                                     LinePosition::Left, LinePosition::Box})
            for (const LineKind k : {LineKind::Single, LineKind::Thick, LineKind::Double, LineKind::Shadowed}) {
                LineinState s;
                s.choosePosition(p);
                if (s.otherKindsEnabled())
                    s.kind = k;
                out << frameOf(Linein(s));
            }
        return out;
    }();
    return frames;
}

// Everything the format, indent and line-spacing dialogs write, three lines each.
const QSet<QString> &textinGroups()
{
    static const QSet<QString> groups = [] {
        using namespace Textin;
        QSet<QString> out;
        const Alignment alignments[] = {Alignment::Left, Alignment::Right, Alignment::Centre};
        forEachBool([&](bool bold) { forEachBool([&](bool italic) { forEachBool([&](bool underline) {
            for (const int points : FontSizes)
                for (int font = 1; font <= fontNames().size(); ++font)
                    for (int cell = PlainArrow; cell < LabelCount; ++cell)
                        for (const Alignment a : alignments)
                            out << formatStatement({.bold = bold, .italic = italic, .underline = underline,
                                                    .points = points, .fontNumber = font, .colourCell = cell,
                                                    .alignment = a});
        }); }); });
        for (int value = IndentMinimum; value <= IndentMaximum; ++value)
            for (const IndentSide side : {IndentSide::Left, IndentSide::Right})
                forEachBool([&](bool hanging) {
                    IndentState s{.value = value};
                    s.chooseSide(side);
                    s.hanging = hanging && s.hangingEnabled();
                    out << indentStatement(s);
                });
        for (int value = LineSpacingMinimum; value <= LineSpacingMaximum; ++value)
            out << lineSpacingStatement({.value = value});
        return out;
    }();
    return groups;
}

bool composedTextin(const QString &line)
{
    for (const Frame &f : singleLineTextins()) {
        if (f.typed ? line.size() >= f.before.size() + f.after.size() && line.startsWith(f.before)
                          && line.endsWith(f.after)
                    : line == f.before)
            return true;
    }
    return false;
}

// A line of the vocabulary other than textin, as the program writes it.
bool vocabularyLine(const QString &line)
{
    using namespace Vocabulary;
    static const QStringList words = {EditTitle, EditTopic, EditKeyword, EditAKeyword, EditBKeyword, EditCommand,
                                      ShellLine, Enter, Enter.toLower(), Nowpc, Nowpt, Nowpk, Nowpa, Nowpb,
                                      Seltext, Seltextline, DialogCombo, DialogTextBox, Data};
    static const QRegularExpression numbered(u"^(%1=[1-9]|%2=[0-9])$"_s.arg(Menubmp, Word));
    return words.contains(line) || numbered.match(line).hasMatch() || line.startsWith(CommentPrefix)
           || (line.startsWith(AddPrefix) && line.size() > AddPrefix.size());
}

// Why the example's lines are not what the program writes; empty when they are.
QString statementFault(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.isEmpty())
            continue;
        if (!line.startsWith(Vocabulary::TextinPrefix)) {
            if (!vocabularyLine(line))
                return u"not a statement of the vocabulary: "_s + line;
            continue;
        }
        if (i + 2 < lines.size() && lines[i + 1] == Vocabulary::Seltext
            && lines[i + 2].startsWith(Vocabulary::TextinPrefix)) {
            const QString group = lines.mid(i, 3).join(u"\r\n"_s);
            if (!textinGroups().contains(group))
                return u"no format, indent or line-spacing group: "_s + lines.mid(i, 3).join(u" / "_s);
            i += 2;
            continue;
        }
        if (!composedTextin(line))
            return u"no textin statement the builder writes: "_s + line;
    }
    return {};
}

// A caption as shown: access-key markers taken out ("&&" stands for "&").
QString shownCaption(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// The texts a window shows: its title, and the caption, text, title, tooltip
// and list entries of every control on it, hidden pages included.
QStringList textsOf(const QWidget *window)
{
    QStringList texts{window->windowTitle()};
    QList<const QWidget *> widgets{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        texts << w->toolTip();
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            texts << b->text();
        if (auto *l = qobject_cast<const QLabel *>(w))
            texts << l->text();
        if (auto *g = qobject_cast<const QGroupBox *>(w))
            texts << g->title();
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            texts << e->text();
        if (auto *list = qobject_cast<const QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        for (const QAction *a : w->actions())
            texts << a->text() << a->toolTip();
    }
    return texts;
}

}  // namespace

class tst_helpexamples : public QObject
{
    Q_OBJECT
private slots:
    void checkerKnowsRightFromWrong_data();
    void checkerKnowsRightFromWrong();
    void everyStatementExampleIsWritten();
    void everyQuotedCaptionIsShown();
};

void tst_helpexamples::checkerKnowsRightFromWrong_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("written");
    QTest::newRow("plain text") << QStringList{u"textin={\\b\\fs24\\cf2\\f2\\qc 操作の手順}"_s} << true;
    QTest::newRow("plain text, colour before size") << QStringList{u"textin={\\b\\cf2\\fs24 操作の手順}"_s} << false;
    QTest::newRow("plain text without font and alignment") << QStringList{u"textin={\\b\\fs24 a}"_s} << false;
    QTest::newRow("plain text, arrow chosen: no colour") << QStringList{u"textin={\\fs22\\f1\\ql a}"_s} << true;
    QTest::newRow("jump") << QStringList{u"textin={\\uldb\\cf4\\fs22\\ql 詳細}{\\v* !JumpID(ここにコンテキストＩＤを入力して下さい)}"_s}
                          << true;
    QTest::newRow("line") << QStringList{u"textin=\\pard\\brdrt\\brdrs\\par\\pard"_s} << true;
    QTest::newRow("box, single line") << QStringList{u"textin=\\pard\\box\\brdrs \\par\\pard"_s} << false;
    QTest::newRow("format group") << QStringList{u"textin={\\b\\fs24\\cf1\\f2\\ql "_s, u"seltext"_s, u"textin=}"_s}
                                  << true;
    QTest::newRow("format group, short first line")
        << QStringList{u"textin={\\b\\fs24 "_s, u"seltext"_s, u"textin=}"_s} << false;
    QTest::newRow("indent beyond the bar") << QStringList{u"textin=\\li1001 "_s, u"seltext"_s, u"textin=\\par\\pard"_s}
                                           << false;
    QTest::newRow("dialog block") << QStringList{QString(), u"dialog=TextBox"_s, u"data"_s} << true;
    QTest::newRow("numbers") << QStringList{u"menubmp=9"_s, u"word=0"_s} << true;
    QTest::newRow("menubmp 0") << QStringList{u"menubmp=0"_s} << false;
    QTest::newRow("capital D") << QStringList{u"Dialog=TextBox"_s} << false;
}

void tst_helpexamples::checkerKnowsRightFromWrong()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, written);
    QCOMPARE(statementFault(lines).isEmpty(), written);
}

void tst_helpexamples::everyStatementExampleIsWritten()
{
    const QList<Example> examples = statementExamples();
    QVERIFY2(examples.size() >= 30, qPrintable(QString::number(examples.size())));
    QStringList faults;
    for (const Example &e : examples) {
        const QString fault = statementFault(e.lines);
        if (!fault.isEmpty())
            faults << e.where + u" — "_s + fault;
    }
    // One line each: a failure message of its own would be cut short.
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), "examples the builders do not write: see the lines above");
}

void tst_helpexamples::everyQuotedCaptionIsShown()
{
    // What the program shows: the command table and the main window, each
    // dialog window, and the questions the commands ask.
    ScriptedServices s;
    frmMain w(s.services());
    QStringList shown;
    for (const Commands::Command &c : Commands::table())
        shown << c.caption << c.toolTip;
    shown << Commands::textinDropDown() << textsOf(&w);
    w.session()->setModified(true);
    shown << textsOf(w.statusBar());
    std::function<QStringList()> windows[] = {
        [&] { return textsOf(frmDialog(&w, w.Text1, &s.prompter).window()); },
        [&] { return textsOf(frmtextin(&w, w.Text1).window()); },
        [&] { return textsOf(frmFormat(&w, w.Text1).window()); },
        [&] { return textsOf(frmIndent(&w, w.Text1).window()); },
        [&] { return textsOf(frmLineinterval(&w, w.Text1).window()); },
        [&] { return textsOf(frmmenubmp(&w).window()); },
        [&] { return textsOf(frmEditInsert(&w, &s.prompter).window()); },
        [&] { return textsOf(frmFileNew(&w).window()); },
        [&] { return textsOf(frmNewShortCut(&w).window()); },
        [&] { return textsOf(frmFileList(&w, {u"a.exs"_s, u"b.exs"_s}).window()); },
        [&] { return textsOf(frmAbout(&w, s.services()).window()); },
        [&] { return textsOf(frmFontSelect(&w, w.Text1->font(), &s.prompter).window()); },
    };
    for (const auto &texts : windows)
        shown << texts();
    // The statement aids: the preview window, what F8 says, the stand-in of
    // a group's selection, and the checks' messages on a line of each kind.
    shown << textsOf(frmPreview(&w, w.Text1).window()) << ProblemMarks::NoProblemsText
          << TextinRender::StandInText;
    // The find bar with its replace row and a count in a selection; the
    // question that offers unsaved work back, with its buttons.
    w.editorTools()->findBar()->openReplace();
    shown << textsOf(w.editorTools()->findBar()) << TextSearch::countText(200, 20) << Messages::NewDocumentName
          << Messages::RecoveryRestore << Messages::RecoveryDiscard << Messages::RecoveryLater;
    // A message's sentences are quoted one at a time.
    const QRegularExpression sentence(u"[^。？]+[。？]"_s);
    for (const LineProblem &p : StatementChecks::check(QStringList{u"textn={\\b a}"_s, u"nowpx"_s}))
        for (auto it = sentence.globalMatch(p.message); it.hasNext();)
            shown << it.next().captured(0);
    // The fixes' titles in the context menu, its entry that fixes a kind,
    // and what the problem list says while it looks.
    for (const LineProblem &p : StatementChecks::check(QStringList{u"textin={\\fz24 a}"_s, u"ｎｏｗｐｃ"_s, u"textin={\\b a"_s}))
        for (const TextFix &fix : p.fixes)
            shown << fix.title;
    shown << ProblemFixer::FixAllCaption << ProblemList::LookingText;
    s.prompter.answers.enqueue(Prompter::Answer::No);
    action(w, "mnuFileNew")->trigger();
    action(w, "mnuStatementComments")->trigger();
    for (const auto &message : std::as_const(s.prompter.shown))
        shown << message.text << message.title;
    for (const auto &input : std::as_const(s.prompter.inputsShown))
        shown << input.first << input.second;

    // Each text as shown, and the pieces that labels and panels set apart:
    // sentences after wide gaps, words before a figure.
    QSet<QString> pieces;
    const QRegularExpression gap(u"\\s{2,}|\u3000+|\\d+|\\r?\\n"_s);
    for (const QString &text : std::as_const(shown)) {
        const QString caption = shownCaption(text);
        pieces << caption;
        for (const QString &piece : caption.split(gap, Qt::SkipEmptyParts))
            pieces << piece.trimmed();
    }

    const QRegularExpression quoted(u"「([^」]*)」"_s);
    QStringList missing;
    int quotes = 0;
    for (const Page &page : helpPages()) {
        const QString text = plainText(page.html);
        for (auto it = quoted.globalMatch(text); it.hasNext();) {
            const QString caption = it.next().captured(1);
            ++quotes;
            if (!pieces.contains(caption))
                missing << page.name + u": 「"_s + caption + u"」"_s;
        }
    }
    QVERIFY(quotes >= 40);
    for (const QString &caption : std::as_const(missing))
        qWarning("%s", qPrintable(caption));
    QVERIFY2(missing.isEmpty(), "quoted captions the program does not show: see the lines above");
}

QTEST_MAIN(tst_helpexamples)
#include "tst_helpexamples.moc"
