#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The tables that the textin builder and the format dialog share: palette,
// colour cells, font sizes, font names, and the builder's pages.
namespace Textin {

// A colour laid out as QRgb is (0xAARRGGBB, opaque), so a window can hand it
// to QColor::fromRgb unchanged without the core depending on Qt Gui.
using Rgb = quint32;

// Colours are written as &H00BBGGRR&: blue in the high byte, red in the low.
constexpr Rgb rgbFromBgr(quint32 bgr)
{
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// The sixteen colours in place order: Palette[p - 1] is the colour that
// "\cf" + p refers to.
constexpr int PaletteSize = 16;
inline constexpr std::array<Rgb, PaletteSize> Palette = {
    rgbFromBgr(0x00000000), rgbFromBgr(0x00FF0000), rgbFromBgr(0x00FFFF80), rgbFromBgr(0x0080FF80),
    rgbFromBgr(0x00FF00FF), rgbFromBgr(0x000000FF), rgbFromBgr(0x0000FFFF), rgbFromBgr(0x00FFFFFF),
    rgbFromBgr(0x00800000), rgbFromBgr(0x00808000), rgbFromBgr(0x00008000), rgbFromBgr(0x00800080),
    rgbFromBgr(0x00004080), rgbFromBgr(0x00008080), rgbFromBgr(0x00808080), rgbFromBgr(0x00C0C0C0),
};

// The colour's name as the author calls it, place 1..16.
QString colourName(int place);

// Indices of the control array Label2. The builder holds both palettes in it:
// the link page's cells 0..15 (places 1..16, left to right) and its arrow 16,
// the plain page's arrow 17 and its cells 18..33 (places 16..1, so the index
// runs right to left). The format dialog has the plain page's indices only.
constexpr int LinkArrow = 16;
constexpr int PlainArrow = 17;
constexpr int LabelCount = 34;

constexpr int plainCell(int place) { return 34 - place; }
constexpr int linkCell(int place) { return place - 1; }
constexpr bool isArrow(int label) { return label == LinkArrow || label == PlainArrow; }

// The cell chosen when the window opens: the builder starts on light green,
// the format dialog on black.
constexpr int BuilderDefaultCell = plainCell(4);
constexpr int FormatDefaultCell = plainCell(1);

// The colour place (1..16) a Label2 index stands for; none for the arrows
// and for indices that name no label.
std::optional<int> colourPlace(int label);

// Left of a colour cell inside its palette frame, in twips; none for the
// arrows, which move. The two palettes differ only in place 16.
std::optional<int> cellLeftTwips(int label);

// The colour choice of one window and where its arrows stand. The builder's
// two palettes share one choice, so both arrows always stand at one left.
struct PaletteChoice
{
    int cell;       // the Label2 index last pressed, arrows included
    int arrowLeft;  // twips, inside the palette frame

    static PaletteChoice forBuilder();  // place 4, arrows over it
    static PaletteChoice forFormat();   // place 1, arrow over it

    // A press with any button chooses the label; only the left button moves
    // the arrows, and pressing an arrow leaves them where they are.
    void press(int label, bool leftButton);

    std::optional<int> place() const { return colourPlace(cell); }

    // Whether a label stands for the choice: the chosen colour's cell on
    // either palette, or either arrow when no colour is chosen.
    bool shownBy(int label) const;
};

// The size lists' entries in points; the size word carries twice the entry.
inline constexpr std::array<int, 16> FontSizes = {8, 9, 10, 11, 12, 14, 16, 18,
                                                  20, 22, 24, 26, 28, 36, 48, 72};
constexpr int DefaultSizeRow = 3;  // "11"
QStringList fontSizeEntries();

// The font lists' entries: the entry in row r has font number r + 1, the
// number that "\f" carries.
const QStringList &fontNames();
constexpr int DefaultFontRow = 1;  // the P-Mincho entry
constexpr int fontNumberOfRow(int row) { return row + 1; }
constexpr int DefaultFontNumber = fontNumberOfRow(DefaultFontRow);

// The builder's four pages, numbered as its toolbar drop-down numbers them.
enum class Page { Plain = 1, Line = 2, Link = 3, Other = 4 };

// The page the drop-down's entry n opens; none for a number without a page.
std::optional<Page> pageFromNumber(int n);

// The pages with a preview need the taller window; the preview lies below
// the shorter one's edge.
int windowHeightTwips(Page page);

// Shown by the preview while the page's text box is empty.
inline const QString PreviewSample = QStringLiteral("Aaあぁアァ亜阿字");
QString previewCaption(const QString &text);

}  // namespace Textin
