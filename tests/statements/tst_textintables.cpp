/*
 * Checks the fixed tables behind the statement dialogs: how palette labels map to colour places
 * and cell positions, the palette's colours, how presses move a palette choice, the font and size
 * lists, the pages a number opens, and the preview caption. Labels number every cell of both
 * palette pages in one range: link cells first, then the two arrows, then plain cells in reverse
 * place order. PaletteChoice starts from one of two presets and changes only through press; each
 * row reads its cell, arrow position, place and shown labels after a sequence of presses.
 */
#include "statements/textintables.h"

#include <QTest>

using namespace Textin;

class tst_textintables : public QObject
{
    Q_OBJECT
private slots:
    void colourPlaces_data();
    void colourPlaces();
    void bothPalettesCoverEveryPlace();
    void paletteColours();
    void palettePresses_data();
    void palettePresses();
    void fontsAndSizes();
    void pages_data();
    void pages();
    void previewCaption_data();
    void previewCaption();
};

void tst_textintables::colourPlaces_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("place");  // -1: no colour
    // Link cells are labels 0 to 15 for places 1 to 16, so place = label + 1.
    QTest::newRow("link cell 0 is place 1") << 0 << 1;
    QTest::newRow("link cell 5 is place 6") << 5 << 6;
    QTest::newRow("link cell 15 is place 16") << 15 << 16;
    // Labels 16 and 17 are the arrows and carry no colour.
    QTest::newRow("link arrow has no place") << 16 << -1;
    QTest::newRow("plain arrow has no place") << 17 << -1;
    // Plain cells run backwards from 18 to 33, so place = 34 - label: 28 gives 6 and 33 gives 1.
    QTest::newRow("plain cell 18 is place 16") << 18 << 16;
    QTest::newRow("plain cell 28 is place 6") << 28 << 6;
    QTest::newRow("plain cell 30 is place 4") << 30 << 4;
    QTest::newRow("plain cell 33 is place 1") << 33 << 1;
    // Any label outside 0 to 33 has no place.
    QTest::newRow("below the array") << -1 << -1;
    QTest::newRow("past the array") << 34 << -1;
}

void tst_textintables::colourPlaces()
{
    QFETCH(int, label);
    QFETCH(int, place);
    QCOMPARE(colourPlace(label).value_or(-1), place);
    // A label has a left position exactly when it has a colour place, so both lookups must agree
    // in every row.
    QCOMPARE(cellLeftTwips(label).has_value(), place > 0);
}

void tst_textintables::bothPalettesCoverEveryPlace()
{
    QList<int> labels;
    for (int place = 1; place <= PaletteSize; ++place) {
        // plainCell and linkCell must each invert colourPlace for every place from 1 to
        // PaletteSize.
        QCOMPARE(colourPlace(plainCell(place)).value_or(-1), place);
        QCOMPARE(colourPlace(linkCell(place)).value_or(-1), place);
        labels << plainCell(place) << linkCell(place);
        // Each place stands at one left on both pages, but for the last cell.
        if (place < PaletteSize)
            QCOMPARE(cellLeftTwips(plainCell(place)), cellLeftTwips(linkCell(place)));
    }
    std::sort(labels.begin(), labels.end());
    // There are 32 labels with no repeats, so the two pages never share a label, and neither
    // builder returns an arrow.
    QCOMPARE(labels.size(), 32);
    QVERIFY(std::adjacent_find(labels.begin(), labels.end()) == labels.end());
    QVERIFY(!labels.contains(LinkArrow));
    QVERIFY(!labels.contains(PlainArrow));
}

void tst_textintables::paletteColours()
{
    // As 0xAARRGGBB, red in the third byte: the colours are written with blue
    // in their high byte, so a missed swap shows here.
    const std::array<Rgb, PaletteSize> expected = {
        0xFF000000, 0xFF0000FF, 0xFF80FFFF, 0xFF80FF80, 0xFFFF00FF, 0xFFFF0000, 0xFFFFFF00, 0xFFFFFFFF,
        0xFF000080, 0xFF008080, 0xFF008000, 0xFF800080, 0xFF804000, 0xFF808000, 0xFF808080, 0xFFC0C0C0,
    };
    for (int i = 0; i < PaletteSize; ++i) {
        QVERIFY2(Palette[i] == expected[i],
                 qPrintable(QStringLiteral("place %1: %2 instead of %3")
                                .arg(i + 1)
                                .arg(Palette[i], 8, 16, QLatin1Char('0'))
                                .arg(expected[i], 8, 16, QLatin1Char('0'))));
    }
    // rgbFromBgr swaps the low and high colour bytes and sets full alpha: 0x00123456 becomes
    // 0xFF563412, while a grey such as C0C0C0 only gains the alpha.
    QCOMPARE(rgbFromBgr(0x00C0C0C0), Rgb(0xFFC0C0C0));
    QCOMPARE(rgbFromBgr(0x00123456), Rgb(0xFF563412));
}

void tst_textintables::palettePresses_data()
{
    QTest::addColumn<bool>("format");
    QTest::addColumn<QList<int>>("labels");
    QTest::addColumn<QList<bool>>("leftButtons");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("arrowLeft");
    QTest::addColumn<int>("place");  // -1: no colour
    // The labels that show the choice as chosen: its colour on both
    // palettes, or both arrows.
    QTest::addColumn<QList<int>>("chosen");

    // The builder preset sits on plain cell 30 (place 4) with the arrows at 585; the chosen labels
    // are 3 and 30, place 4 on each page.
    QTest::newRow("builder opens on place 4 with the arrows over it")
        << false << QList<int>{} << QList<bool>{} << 30 << 585 << 4 << QList<int>{3, 30};
    // A left press moves the arrows to that place's left, 945 for place 6, and marks the place's
    // label on both pages.
    QTest::newRow("left press on the link page moves the arrows over place 6 of both pages")
        << false << QList<int>{5} << QList<bool>{true} << 5 << 945 << 6 << QList<int>{5, 28};
    QTest::newRow("left press on the plain page's place 12")
        << false << QList<int>{22} << QList<bool>{true} << 22 << 2055 << 12 << QList<int>{11, 22};
    // A right press chooses the colour but leaves arrowLeft at the preset 585.
    QTest::newRow("right press chooses the colour and leaves the arrows")
        << false << QList<int>{28} << QList<bool>{false} << 28 << 585 << 6 << QList<int>{5, 28};
    // Pressing an arrow keeps arrowLeft, clears the place, and makes the two arrows the chosen
    // labels.
    QTest::newRow("pressing an arrow keeps it in place and chooses no colour")
        << false << QList<int>{17} << QList<bool>{true} << 17 << 585 << -1 << QList<int>{16, 17};
    // The arrows stay at 1680, where the earlier press on label 24 moved them.
    QTest::newRow("pressing the link arrow after a move leaves it moved")
        << false << QList<int>{24, 16} << QList<bool>{true, true} << 16 << 1680 << -1 << QList<int>{16, 17};
    QTest::newRow("a cell after an arrow brings the colour back")
        << false << QList<int>{17, 33} << QList<bool>{true, true} << 33 << 45 << 1 << QList<int>{0, 33};
    // Place 16 stands at 2775 on the link page but 2745 on the plain page, the one difference
    // bothPalettesCoverEveryPlace allows.
    QTest::newRow("place 16 stands further right on the link page")
        << false << QList<int>{15} << QList<bool>{true} << 15 << 2775 << 16 << QList<int>{15, 18};
    QTest::newRow("place 16 on the plain page")
        << false << QList<int>{18} << QList<bool>{true} << 18 << 2745 << 16 << QList<int>{15, 18};
    // Labels 34 and -1 change nothing, so the preset stays as it was.
    QTest::newRow("a label that does not exist changes nothing")
        << false << QList<int>{34, -1} << QList<bool>{true, false} << 30 << 585 << 4 << QList<int>{3, 30};
    // The format preset starts on plain cell 33, place 1, with arrowLeft 45.
    QTest::newRow("format dialog opens on black with the arrow over it")
        << true << QList<int>{} << QList<bool>{} << 33 << 45 << 1 << QList<int>{0, 33};
    QTest::newRow("format dialog arrow press removes the colour")
        << true << QList<int>{17} << QList<bool>{true} << 17 << 45 << -1 << QList<int>{16, 17};
    // In the format dialog a right press on place 12 leaves arrowLeft at 45.
    QTest::newRow("format dialog right press on place 12")
        << true << QList<int>{22} << QList<bool>{false} << 22 << 45 << 12 << QList<int>{11, 22};
}

void tst_textintables::palettePresses()
{
    QFETCH(bool, format);
    QFETCH(QList<int>, labels);
    QFETCH(QList<bool>, leftButtons);
    QFETCH(int, cell);
    QFETCH(int, arrowLeft);
    QFETCH(int, place);
    QFETCH(QList<int>, chosen);

    PaletteChoice choice = format ? PaletteChoice::forFormat() : PaletteChoice::forBuilder();
    // leftButtons pairs with labels by index, so every row gives both lists the same length.
    for (qsizetype i = 0; i < labels.size(); ++i)
        choice.press(labels[i], leftButtons[i]);
    QCOMPARE(choice.cell, cell);
    QCOMPARE(choice.arrowLeft, arrowLeft);
    QCOMPARE(choice.place().value_or(-1), place);
    QList<int> shown;
    // The scan runs from -1 through LabelCount, so labels outside the range are also checked never
    // to be shown.
    for (int label = -1; label <= LabelCount; ++label)
        if (choice.shownBy(label))
            shown << label;
    QCOMPARE(shown, chosen);
}

void tst_textintables::fontsAndSizes()
{
    QCOMPARE(fontSizeEntries(), (QStringList{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22",
                                             "24", "26", "28", "36", "48", "72"}));
    // DefaultSizeRow must index the 11-point entry of the size list.
    QCOMPARE(FontSizes[DefaultSizeRow], 11);

    // Full-width letters with one ASCII space after the full-width "MS".
    const QString ms = QStringLiteral("\uFF2D\uFF33 ");
    const QStringList expected = {
        ms + QStringLiteral("\uFF30ゴシック"), ms + QStringLiteral("\uFF30明朝"),
        ms + QStringLiteral("ゴシック"),       ms + QStringLiteral("明朝"),
        QStringLiteral("System"),              QStringLiteral("Times New Roman"),
        QStringLiteral("Symbol"),              QStringLiteral("Arial"),
        QStringLiteral("MS UI Gothic"),
    };
    QCOMPARE(fontNames(), expected);
    // The default font row is the second entry, and the default font number is 2.
    QCOMPARE(fontNames().at(DefaultFontRow), ms + QStringLiteral("\uFF30明朝"));
    QCOMPARE(DefaultFontNumber, 2);
    // The entry at row 7 of the list maps to font number 8.
    QCOMPARE(fontNumberOfRow(fontNames().indexOf(QStringLiteral("Arial"))), 8);
}

void tst_textintables::pages_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("height");
    // Only numbers 1 to 4 open a page, whose value equals its number; pages 1 and 3 get the taller
    // window, 3870 against 3165.
    QTest::newRow("0 opens nothing") << 0 << false << 0;
    QTest::newRow("1 plain text, tall for the preview") << 1 << true << 3870;
    QTest::newRow("2 line, short") << 2 << true << 3165;
    QTest::newRow("3 link, tall for the preview") << 3 << true << 3870;
    QTest::newRow("4 other, short") << 4 << true << 3165;
    QTest::newRow("5 opens nothing") << 5 << false << 0;
}

void tst_textintables::pages()
{
    QFETCH(int, number);
    QFETCH(bool, opens);
    QFETCH(int, height);
    const auto page = pageFromNumber(number);
    QCOMPARE(page.has_value(), opens);
    if (page) {
        QCOMPARE(int(*page), number);
        QCOMPARE(windowHeightTwips(*page), height);
    }
}

void tst_textintables::previewCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // Only an empty text is replaced by the sample; a single space counts as a text and is shown
    // as given.
    QTest::newRow("empty shows the sample") << QString() << QStringLiteral("Aaあぁアァ亜阿字");
    QTest::newRow("a space is a text") << QStringLiteral(" ") << QStringLiteral(" ");
    QTest::newRow("the text itself") << QStringLiteral("注意") << QStringLiteral("注意");
}

void tst_textintables::previewCaption()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QCOMPARE(Textin::previewCaption(text), caption);
}

QTEST_APPLESS_MAIN(tst_textintables)
#include "tst_textintables.moc"
