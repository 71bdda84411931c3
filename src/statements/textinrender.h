#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// How the help will show a textin statement: the markup that the builders
// write (styles, size, colour and font through the builders' own tables,
// alignment, borders, indents, line spacing, hotspots) read into paragraphs
// of formatted runs, and written as Qt rich text for the editor's tooltip
// and the preview window. Markup it does not know is skipped, never shown.
namespace TextinRender {

enum class Underline { None, Single, Double, Dotted };

// A character's formatting as the markup sets it; 0 is "not set".
struct CharFormat
{
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    bool hidden = false;
    int halfPoints = 0;  // "\fs": size in half points
    int colour = 0;      // "\cf": place in the builders' palette, 1..16
    int font = 0;        // "\f": number in the builders' font list, 1..9

    friend bool operator==(const CharFormat &, const CharFormat &) = default;
};

enum class Hotspot { None, Jump, Popup };

struct Run
{
    QString text;
    CharFormat format;
    Hotspot hotspot = Hotspot::None;
    // The mark that opens the hotspot's hidden text and says how the help
    // shows it: '*' underlined in the text's colour, '%' as plain text, none
    // in the help's hotspot green, underlined.
    QChar hotspotMark{};
    bool standIn = false;  // stands for the text that a group's seltext formats
    bool button = false;   // the label of a button hotspot, "{Button label,macro"
};

enum class Alignment { Left, Right, Centre, Justified };
enum class BorderKind { Single, Thick, Double, Shadowed };

struct Borders
{
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    BorderKind kind = BorderKind::Single;

    bool any() const { return top || bottom || left || right; }
    friend bool operator==(const Borders &, const Borders &) = default;
};

struct Paragraph
{
    QList<Run> runs;
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;   // twips
    int rightIndent = 0;  // twips
    int firstIndent = 0;  // twips, negative for a hanging first line
    int lineSpacing = 0;  // twips; 0 for single spacing
    Borders borders;
};

struct Rendering
{
    QList<Paragraph> paragraphs;
};

// The shown text of a group's seltext line.
inline const QString StandInText = QStringLiteral("（選択した文字列）");

// The markup of one statement, after "textin=".
Rendering read(QStringView markup);
// A three-line group: the opening markup, the stand-in for the selected
// text, the closing markup.
Rendering readGroup(QStringView opening, QStringView closing);

// Colours as #rrggbb, sizes in points, indents in pixels (15 twips to the
// pixel, as everywhere in the program).
QString toHtml(const Rendering &rendering);

// The markup of the statements that make up one preview entry or tooltip:
// a single textin line, or the three lines of a group. A look longer than
// about ShownCharacters characters shows its beginning, ended by "…".
constexpr qsizetype ShownCharacters = 3000;
QString htmlOfStatement(const QStringList &lines);

}  // namespace TextinRender
