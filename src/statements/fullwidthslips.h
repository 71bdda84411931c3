#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Statements typed with the Japanese input method still on: the word, "=",
// braces, backslashes, control words and their numbers, a comment's quote
// and a link's context ID come out full-width, and the help tool reads none
// of them. Only the statement's own syntax is taken for a slip; text the
// author wrote inside a statement ("{\b 重要}です", "見出し", a full-width
// blank in text) is never one.
namespace FullWidthSlips {

// The half-width character the input method gives a full-width form of, or
// a null character: ASCII's full-width forms, "￥" for the backslash and
// the curly quotes for "'" and '"'. The ideographic space is text.
QChar halfWidthOf(QChar c);

struct Run
{
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

// A line read with its slips written half-width. Every slip is one character
// for one, so columns stay where they are.
struct Reading
{
    QString text;      // the line with every slip half-width
    QList<Run> runs;   // the slips, runs of touching characters, in order

    bool hasSlips() const { return !runs.isEmpty(); }
};

Reading read(QStringView line);

}  // namespace FullWidthSlips
