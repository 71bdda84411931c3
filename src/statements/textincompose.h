#pragma once

#include "textintables.h"

#include <QString>

// The three statements of the textin builder's pages. A page gathers its
// controls and the builder's shared choices (colour cell, font number) into
// one of these values; the composing function returns the whole statement.
// Texts the author typed are written unchanged, without RTF escaping.
namespace Textin {

// The three alignment options of a page or dialog.
enum class Alignment { Left, Right, Centre };

// The plain-text page: formatted text.
struct TextinPlainState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int points = FontSizes[DefaultSizeRow];  // the size list's selected entry
    int fontNumber = DefaultFontNumber;      // shared with the link page's font list
    int colourCell = BuilderDefaultCell;  // shared Label2 index
    Alignment alignment = Alignment::Left;
    QString text{};  // initialised so that designated initialisers may leave it out
};

QString TextinState(const TextinPlainState &state);

// The line page's position options and line-kind options.
enum class LinePosition { Top, Bottom, Right, Left, Box };
enum class LineKind { Single, Thick, Double, Shadowed };

// The line page: one paragraph border.
struct LineinState
{
    LinePosition position = LinePosition::Top;
    LineKind kind = LineKind::Single;

    // A box is always shadowed while it is chosen; leaving the box keeps the
    // shadowed kind chosen.
    void choosePosition(LinePosition p);
    // Whether the three kinds other than the shadowed one may be chosen.
    bool otherKindsEnabled() const { return position != LinePosition::Box; }
};

QString Linein(const LineinState &state);

// The link page's method and form options.
enum class LinkMethod { Jump, Popup };
enum class LinkForm { Normal, Button };

// The link page: a jump or pop-up hotspot. There is no font: the link page's
// font list changes only the preview and the shared font number.
struct LinkinState
{
    LinkMethod method = LinkMethod::Jump;
    LinkForm form = LinkForm::Normal;
    bool bold = false;
    bool italic = false;
    bool underline = true;  // chooses the hotspot mark, adds no control word
    int points = FontSizes[DefaultSizeRow];
    int colourCell = BuilderDefaultCell;
    Alignment alignment = Alignment::Left;
    QString text{};  // initialised so that designated initialisers may leave it out

    // The palette and the three style boxes take part in the normal form
    // only; their settings are kept while the button form is chosen.
    bool stylesEnabled() const { return form == LinkForm::Normal; }
};

QString Linkin(const LinkinState &state);

// What a link statement leaves where the author then writes the target's
// context ID: the normal form's and the button form's placeholder.
inline const QString ContextIdPlaceholder = QStringLiteral("ここにコンテキストＩＤを入力して下さい");
inline const QString HelpContextIdPlaceholder = QStringLiteral("ここにヘルプコンテキストＩＤを入力して下さい");
// The button form's opening: an escaped brace, an empty group, the word.
inline const QString ButtonOpening = QStringLiteral("\\{{}Button ");

// Words shared with the format dialog.
QString sizeWord(int points);
QString colourWord(int colourCell);  // empty for an arrow
QString alignmentWord(Alignment alignment);

}  // namespace Textin
