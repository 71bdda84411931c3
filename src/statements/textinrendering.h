#pragma once

#include <QChar>
#include <QList>
#include <QString>

// What a textin statement shows, as plain values: paragraphs of runs of
// text, each run with its character formatting and hotspot, each paragraph
// with its alignment, indents, spacing and borders.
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


}  // namespace TextinRender
