// The document reader with the code page. Oracles: a file opened and saved
// unedited comes back as its lines, each ended by CR LF, byte for byte; and a
// line of any text is either refused or written as bytes that read back as
// that text (the seven JIS forms as their Microsoft forms).
#include "documents/linefile.h"
#include "platform/cp932.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const LineFile::Content c = LineFile::parse(bytes);
    QByteArray saved;
    qsizetype next = 0;
    const QStringList lines = c.lines();
    if (lines.size() != c.lineCount || c.extraBytes.size() != c.lineCount)
        std::abort();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The count taken while decoding is the count of the decoded line.
        if (c.extraBytes[i] != Cp932::extraBytes(lines[i]))
            std::abort();
        const QByteArray *kept = nullptr;
        if (next < c.kept.size() && c.kept[next].line == i)
            kept = &c.kept[next++].bytes;
        if (!LineFile::encodeLine(lines[i], kept, saved))
            std::abort();
        saved += "\r\n";
    }
    QByteArray expected;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\r', start);
        if (end < 0)
            end = bytes.size();
        expected += bytes.mid(start, end - start) + "\r\n";
        start = end + 1;
        if (end < bytes.size() && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    if (saved != expected || LineFile::parse(saved).text != c.text)
        std::abort();

    // The same bytes as the UTF-16 text of one line in the editor.
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    for (QChar &ch : text)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QChar::ParagraphSeparator)
            ch = QLatin1Char(' ');
    QByteArray line;
    LineFile::Problem problem;
    if (LineFile::encodeLine(text, nullptr, line, &problem)) {
        if (Cp932::readBackMismatch(text, Cp932::decode(line)) != -1)
            std::abort();
    } else if (!line.isEmpty() || (!problem.readsBackDifferently && Cp932::isSavable(problem.ch))) {
        std::abort();
    }
    return 0;
}
