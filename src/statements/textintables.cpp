#include "textintables.h"

#include "platform/fontnames.h"

// The tables the textin builder and the format dialog share: the palette's
// places and the choice its arrows show, font sizes and names, and the
// pages' window heights.
namespace Textin {

namespace {

constexpr std::array<int, PaletteSize> PlainLefts = {45,   225,  405,  585,  765,  945,  1125, 1305,
                                                     1485, 1680, 1860, 2055, 2235, 2415, 2595, 2745};
// The link page's last cell stands 30 twips further right than the plain page's.
constexpr int LinkLastLeft = 2775;

}  // namespace

std::optional<int> colourPlace(int label)
{
    if (label >= linkCell(1) && label <= linkCell(PaletteSize))
        return label + 1;
    if (label >= plainCell(PaletteSize) && label <= plainCell(1))
        return 34 - label;
    return std::nullopt;
}

std::optional<int> cellLeftTwips(int label)
{
    const auto place = colourPlace(label);
    if (!place)
        return std::nullopt;
    if (label == linkCell(PaletteSize))
        return LinkLastLeft;
    return PlainLefts[*place - 1];
}

PaletteChoice PaletteChoice::forBuilder()
{
    return {BuilderDefaultCell, *cellLeftTwips(BuilderDefaultCell)};
}

PaletteChoice PaletteChoice::forFormat()
{
    return {FormatDefaultCell, *cellLeftTwips(FormatDefaultCell)};
}

void PaletteChoice::press(int label, bool leftButton)
{
    if (label < 0 || label >= LabelCount)
        return;
    // An arrow moves to its own left, which is where all arrows already stand.
    if (leftButton && !isArrow(label))
        arrowLeft = *cellLeftTwips(label);
    cell = label;
}

QString colourName(int place)
{
    static const char16_t *const names[PaletteSize] = {
        u"黒", u"青", u"水色", u"薄い緑", u"赤紫", u"赤", u"黄", u"白",
        u"紺", u"青緑", u"緑", u"紫", u"茶", u"オリーブ", u"灰色", u"銀色",
    };
    return place >= 1 && place <= PaletteSize ? QString::fromUtf16(names[place - 1]) : QString();
}

bool PaletteChoice::shownBy(int label) const
{
    if (isArrow(cell))
        return isArrow(label);
    const auto chosen = place();
    return chosen && colourPlace(label) == chosen;
}

QStringList fontSizeEntries()
{
    QStringList entries;
    for (int points : FontSizes)
        entries << QString::number(points);
    return entries;
}

const QStringList &fontNames()
{
    static const QStringList names = {
        QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ Ｐ明朝"),
        FontNames::Gothic,   QStringLiteral("ＭＳ 明朝"),
        QStringLiteral("System"),          QStringLiteral("Times New Roman"),
        QStringLiteral("Symbol"),          QStringLiteral("Arial"),
        QStringLiteral("MS UI Gothic"),
    };
    return names;
}

std::optional<Page> pageFromNumber(int n)
{
    if (n < int(Page::Plain) || n > int(Page::Other))
        return std::nullopt;
    return Page(n);
}

int windowHeightTwips(Page page)
{
    return page == Page::Plain || page == Page::Link ? 3870 : 3165;
}

QString previewCaption(const QString &text)
{
    return text.isEmpty() ? PreviewSample : text;
}

}  // namespace Textin
