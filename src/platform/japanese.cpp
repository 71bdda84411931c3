// The Windows font names mapped to the installed Japanese fonts, Qt's own
// texts in Japanese, and the forms' font.
#include "japanese.h"

#include "platform/fontnames.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

struct Mapping {
    QString name;
    QStringList installed;
};

// The Windows names the program stores, with the installed fonts that stand
// in for them, in the order a font list shows them.
const QList<Mapping> &mappings()
{
    static const QStringList gothic = {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                                       QStringLiteral("Noto Sans CJK JP")};
    static const QStringList pGothic = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                        QStringLiteral("IPAGothic")};
    static const QStringList mincho = {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP"),
                                       QStringLiteral("IPAPMincho")};
    static const QStringList pMincho = {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP"),
                                        QStringLiteral("IPAMincho")};
    static const QList<Mapping> list = {
        {FontNames::Gothic, gothic},
        {QStringLiteral("ＭＳ Ｐゴシック"), pGothic},
        {QStringLiteral("ＭＳ 明朝"), mincho},
        {QStringLiteral("ＭＳ Ｐ明朝"), pMincho},
        {QStringLiteral("MS Gothic"), gothic},
        {QStringLiteral("MS PGothic"), pGothic},
        {QStringLiteral("MS UI Gothic"), pGothic},
        {QStringLiteral("MS Mincho"), mincho},
        {QStringLiteral("MS PMincho"), pMincho},
        {QStringLiteral("System"), pGothic},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    return list;
}

}  // namespace

void installFontSubstitutions()
{
    for (const Mapping &m : mappings())
        QFont::insertSubstitutions(m.name, m.installed);
}

QStringList mappedFontNames()
{
    QStringList names;
    for (const Mapping &m : mappings())
        names << m.name;
    return names;
}

void installJapaneseTranslation(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void applyJapaneseUiFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
    // In the proportional font the apostrophe that some items carry as their
    // access key ("(&')") is a hairline over an underline one pixel wide;
    // the menus take the fixed-pitch face, where it stands half an em wide.
    QFont menus(FontNames::Gothic);
    menus.setPointSizeF(9);
    QApplication::setFont(menus, "QMenu");
    QApplication::setFont(menus, "QMenuBar");
}
