#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The line level of a shortcut file: lines end at CR LF or at a lone CR; a
// lone LF belongs to its line. Reading joins the lines with CR LF and adds no
// break after the last one; writing puts CR LF after every line, the last
// included.
namespace LineFile {

// A line whose bytes would not come back unchanged from its text (a code with
// a twin, such as ED40 and FA5C) keeps them, so an unedited line is written
// back as it was read; so does every other line with the same text.
struct KeptLine {
    qsizetype line = 0;
    QByteArray bytes;
};

struct Content {
    // The decoded lines joined with CR LF, with no break after the last (a
    // lone LF inside a line is U+2028); empty for an empty file.
    QString text;
    qsizetype lineCount = 0;   // 0 for an empty file
    QList<int> extraBytes;     // per line: what Cp932::extraBytes() gives for its text
    QList<KeptLine> kept;      // original bytes of the lines that need them
    bool hasCommand = false;   // some line holds "edit=command"
    QStringList lines() const; // the lines one by one
};

// Reads the lines in one pass: the text, each line's byte count and whether
// it would be written back as read come out of the same decoding step.
Content parse(QByteArrayView bytes);

// What the editor counts for a file's text: every line's bytes, and two for
// each line break between lines (a lone CR is shown, and saved, as CR LF).
// The same as the byte count of parse(bytes)'s text, without decoding.
qint64 byteCount(QByteArrayView bytes);

// parse() a piece at a time, for a caller that takes the text in pieces
// while the rest is still being decoded. The bytes must outlive the decoder.
class LineDecoder
{
public:
    explicit LineDecoder(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_start >= m_bytes.size(); }

    // The next whole lines, from at least pieceBytes of the file (all that
    // is left when less), joined with CR LF; a piece after the first starts
    // with the CR LF that ends the line before it.
    QString next(qsizetype pieceBytes);

    // Once at the end: the figures of every line (the text stays empty).
    Content finish();

private:
    QByteArrayView m_bytes;
    qsizetype m_start = 0;
    Content m_figures;
};

// The longest line, in bytes, of a file that is opened as a document. Qt lays
// a line out whole each time it is shown or changed, in time that grows with
// its length: a line of a megabyte shows in about a second and takes about as
// long for each key, one of 20 MB kept the window from showing for minutes.
constexpr qsizetype LongestLineBytes = qsizetype(1) << 20;

// The longest line, in characters, of decoded text whose lines are joined
// with CR LF (as parse() and LineDecoder give them).
qsizetype longestLineLength(QStringView text);

// The largest file that is opened as a document. Qt holds a document in
// about six times its file's size (50 MB take some 300 MB), and a larger one
// would take longer to open than anyone waits.
constexpr qint64 LargestFileBytes = qint64(256) << 20;

struct LongLine {
    qsizetype line = 0;   // counted from 1
    qsizetype bytes = 0;  // its bytes, without the line break
};

// The first line longer than limit bytes (lines end as parse() ends them),
// or none when every line fits. Reads no more than it has to.
std::optional<LongLine> firstLineLongerThan(QByteArrayView bytes, qsizetype limit = LongestLineBytes);
// The same for a text whose lines end as the editor ends them (CR LF, CR,
// LF or U+2029; U+2028 stays inside its line), counted in the code page's bytes.
std::optional<LongLine> firstLineLongerThan(QStringView text, qsizetype limit = LongestLineBytes);
// The bytes of the longest line (0 for no bytes).
qsizetype longestLine(QByteArrayView bytes);
qsizetype longestLine(QStringView text);

// Why a line cannot be saved.
struct Problem {
    qsizetype line = 0;      // counted from 1; set by the caller that knows it
    qsizetype index = -1;    // UTF-16 index within the line
    char32_t ch = 0;         // the character there (0 past the line's end)
    // The bytes would read back as another text: a stray byte that an edit
    // has joined to the next character, or a private-use character that
    // stands for such a byte.
    bool readsBackDifferently = false;
};

// The bytes of one line as saved: its kept bytes while its text is still what
// they decode to, otherwise its fresh encoding, which must read back as the
// text (the seven JIS forms as their Microsoft forms). Fails on an unsavable
// character or a line that would read back differently, and then appends
// nothing.
bool encodeLine(QStringView text, const QByteArray *kept, QByteArray &out, Problem *problem);
bool encodeLine(QStringView text, const QByteArray *kept, QByteArray &out,
                qsizetype *badIndex = nullptr, char32_t *badChar = nullptr);

}  // namespace LineFile
