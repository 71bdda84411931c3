#pragma once

#include <QString>

#include <cstdint>
#include <random>

// Statement-like lines of a shortcut file with Japanese text, drawn from a
// seeded generator so every run writes the same files.
class SampleText
{
public:
    explicit SampleText(std::uint32_t seed) : m_rng(seed) {}

    // One line (no line break): a statement or a text line mixing ASCII,
    // kanji, kana and half-width katakana, 10 to 120 characters for the
    // lines that have a free length.
    QString line();

    // Text to type: lines of 10 to 60 characters, '\n' where Return is
    // pressed, exactly keys characters long.
    QString typing(int keys);

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    void fill(QString &s, int length);

    std::mt19937 m_rng;
};

// A sample file is one page of lines repeated, so the text around the end
// and around the middle of a page is the same in files of every size and the
// figures of different sizes compare like with like.
constexpr int SamplePageLines = 1000;

struct SampleFile {
    qint64 bytes = 0;
    qint64 lines = 0;
    QString error;  // empty on success
};

// Writes a page of SampleText lines, each followed by CR LF and encoded with
// the program's own code page encoder, as many times as it takes to reach
// targetBytes (whole pages, so the file ends with the page's last line).
SampleFile writeSampleFile(const QString &path, qint64 targetBytes, std::uint32_t seed);
