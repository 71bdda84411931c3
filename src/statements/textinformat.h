#pragma once

#include "textincompose.h"

#include <QString>

// The three dialogs that format the text of "seltext": each statement is three
// lines joined by CR LF, an opening textin, "seltext", and a closing textin.
// The last line has no line break of its own.
namespace Textin {

// The format dialog: font, size, styles, colour and alignment.
struct FormatState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int points = FontSizes[DefaultSizeRow];
    int fontNumber = DefaultFontNumber;
    int colourCell = FormatDefaultCell;  // its own Label2 index, not the builder's
    Alignment alignment = Alignment::Left;
};

QString formatStatement(const FormatState &state);

// The indent dialog's scroll bar range, opening value and steps, in twips.
constexpr int IndentMinimum = 0;
constexpr int IndentMaximum = 1000;
constexpr int IndentDefault = 200;
constexpr int ScrollSmallStep = 1;
constexpr int ScrollLargeStep = 10;

enum class IndentSide { Left, Right };

// The indent dialog: left indent, optionally hanging, or right indent.
struct IndentState
{
    int value = IndentDefault;
    IndentSide side = IndentSide::Left;
    bool hanging = false;

    // The value is kept; a right indent cannot hang, so choosing it clears
    // the hanging box, and coming back leaves it cleared.
    void chooseSide(IndentSide s);
    bool hangingEnabled() const { return side == IndentSide::Left; }
    // For a right indent the bar runs from the maximum at its left end to
    // the minimum at its right end, so the value stays put while the thumb
    // moves to the mirrored place.
    bool barReversed() const { return side == IndentSide::Right; }
};

QString indentCaption(int value);
QString indentStatement(const IndentState &state);

constexpr int LineSpacingMinimum = 200;
constexpr int LineSpacingMaximum = 1000;
constexpr int LineSpacingDefault = 300;

// The line-spacing dialog.
struct LineSpacingState
{
    int value = LineSpacingDefault;
};

QString lineSpacingCaption(int value);
QString lineSpacingStatement(const LineSpacingState &state);

}  // namespace Textin
